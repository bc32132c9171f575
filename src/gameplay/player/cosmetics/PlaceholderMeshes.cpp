/*
 * Builds simple box geometry in code. Each box is appended to whatever the mesh already holds, so
 * larger shapes come from repeated calls on one mesh, which is how the glasses get a bar and two
 * temples. Normals and bounds are refreshed after every append, leaving the mesh complete between
 * calls.
 */
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"

#include <vector>

#include "platform/render/Mesh.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Render::Mesh;

void PlaceholderMeshes::AddBox(Mesh& mesh, const Vector3& min, const Vector3& max) {
    std::vector<Vector3> vertices = mesh.Vertices();
    std::vector<Vector2> uv = mesh.Uv();
    // Pads missing uvs so that those pushed below line up with their vertices.
    uv.resize(vertices.size());
    std::vector<int> indices = mesh.Triangles(0);
    const Vector3 corner[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z},
                               {min.x, max.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z},
                               {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    // Each face counter-clockwise seen from outside.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    const Vector2 corners2d[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces) {
        // Indices count from the vertices already present: a second box on the same mesh starts at
        // 24, because a box adds 6 x 4 vertices.
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(corner[face[k]]);
            uv.push_back(corners2d[k]);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(indices), 0);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> PlaceholderMeshes::Box(const std::string& name, const Vector3& min,
                                             const Vector3& max) {
    auto mesh = std::make_shared<Mesh>(name);
    AddBox(*mesh, min, max);
    return mesh;
}

std::shared_ptr<Mesh> PlaceholderMeshes::Glasses(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    AddBox(*mesh, {-0.5f, -0.1f, -0.02f}, {0.5f, 0.1f, 0.02f});
    // The temples start at z = 0.02, the back of the bar, so the boxes touch without overlapping.
    AddBox(*mesh, {-0.5f, 0.0f, 0.02f}, {-0.47f, 0.04f, 1.0f});
    AddBox(*mesh, {0.47f, 0.0f, 0.02f}, {0.5f, 0.04f, 1.0f});
    return mesh;
}

}  // namespace Hobnook::Gameplay::Player
