/*
 * Builds the basic shapes in code and turns them into ready objects with mesh, material and
 * collider. Build gathers a shape's vertices and triangles in a MeshBuilder, whose Finish hands
 * them to a Mesh. SharedMesh keeps one built mesh per type, and Create puts that mesh on a new
 * object together with one common material. The collider sizes in Create are written out
 * separately from the shapes in Build, so both have to change together.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace Platform::Render {
namespace {

constexpr float Pi = 3.14159265f;
// Columns around each round shape, 15 degrees apart.
constexpr int RoundSegments = 24;

// Vertex lists grown face by face.
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    // Returns the new vertex's index. Position, normal and uv are always added together, which
    // keeps the three lists equally long.
    int Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }

    // Adds the triangle wound so that its front (clockwise as seen) faces the
    // way its vertex normals point; a triangle without area is left out.
    void AddTriangle(int a, int b, int c) {
        // The vertices must already be in the lists, as their positions and normals decide the
        // result. Next to a sphere's pole one triangle of each cell collapses to a line and is
        // skipped here.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (face.SqrMagnitude() < 1e-12f) {
            return;
        }
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        // Lets callers ignore the winding. AddQuad orders its corners the same way for both sides
        // of a cube, and the swap turns the sides facing +x, +y and +z.
        if (Vector3::Dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        triangles.insert(triangles.end(), {a, b, c});
    }

    // A flat rectangle centred on centre, spanned by the half axes u and v.
    void AddQuad(const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& normal) {
        // Corners are numbered 0 at -u-v, 1 at +u-v, 2 at -u+v and 3 at +u+v. The two triangles
        // share the diagonal from 0 to 3.
        const int first = Add(centre - u - v, normal, {0.0f, 0.0f});
        Add(centre + u - v, normal, {1.0f, 0.0f});
        Add(centre - u + v, normal, {0.0f, 1.0f});
        Add(centre + u + v, normal, {1.0f, 1.0f});
        AddTriangle(first, first + 2, first + 3);
        AddTriangle(first, first + 3, first + 1);
    }

    // One ring of a shape turned around the y axis.
    struct Ring {
        float y;
        float radius;
        Vector3 normal;  // in the x-y plane; turned with the ring
    };

    // A surface of revolution through the rings, in order, with a seam
    // column so that uvs wrap.
    void AddLathe(const std::vector<Ring>& rings) {
        const int first = static_cast<int>(vertices.size());
        // Column 24 repeats the positions of column 0 but has u = 1 instead of 0. Without it, the
        // last strip would run the texture backwards from 23/24 to 0.
        const int columns = RoundSegments + 1;
        for (size_t k = 0; k < rings.size(); ++k) {
            const Ring& ring = rings[k];
            for (int s = 0; s < columns; ++s) {
                const float angle = 2.0f * Pi * static_cast<float>(s) / RoundSegments;
                const float c = std::cos(angle);
                const float n = std::sin(angle);
                const Vector3 position{ring.radius * c, ring.y, ring.radius * n};
                const Vector3 normal{ring.normal.x * c, ring.normal.y, ring.normal.x * n};
                Add(position, normal,
                    {static_cast<float>(s) / RoundSegments, static_cast<float>(k) / (rings.size() - 1)});
            }
        }
        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            for (int s = 0; s < RoundSegments; ++s) {
                // Corners a and b are neighbours on ring k, with c and d straight after them on
                // ring k + 1.
                const int a = first + static_cast<int>(k) * columns + s;
                const int b = a + 1;
                const int c = a + columns;
                const int d = c + 1;
                AddTriangle(a, c, d);
                AddTriangle(a, d, b);
            }
        }
    }

    // A flat disc at height y facing up or down.
    void AddDisc(float y, float radius, bool up) {
        const Vector3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
        const int centre = Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const int first = static_cast<int>(vertices.size());
        for (int s = 0; s < RoundSegments; ++s) {
            const float angle = 2.0f * Pi * static_cast<float>(s) / RoundSegments;
            Add({radius * std::cos(angle), y, radius * std::sin(angle)}, normal,
                {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        }
        for (int s = 0; s < RoundSegments; ++s) {
            // The remainder closes the rim: the last triangle joins vertex 23 to vertex 0. No seam
            // vertex is needed, because the uvs follow the position on the disc.
            AddTriangle(centre, first + s, first + (s + 1) % RoundSegments);
        }
    }

    // Moves the lists out, so a builder is finished once. The order matters: the format must admit
    // the largest index before the triangles arrive, vertices precede everything measured against
    // them, and tangents need the normals and uvs.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetIndexFormat(vertices.size() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateTangents();
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Rings of a sphere of the given radius from the bottom pole to the top one,
// its two halves pulled apart by stretch (a capsule's straight part).
std::vector<MeshBuilder::Ring> SphereRings(float radius, float stretch) {
    constexpr int Latitudes = 16;
    std::vector<MeshBuilder::Ring> rings;
    for (int k = 0; k <= Latitudes; ++k) {
        const float polar = Pi * static_cast<float>(k) / Latitudes;  // 0 at the bottom
        const float ny = -std::cos(polar);
        const float nr = std::sin(polar);
        // The lower half moves down and the upper half up by half the stretch. With radius 0.5 and
        // stretch 1, the poles land at y = -1 and y = 1.
        const float offset = k < Latitudes / 2 ? -stretch * 0.5f : (k > Latitudes / 2 ? stretch * 0.5f : 0.0f);
        // A stretched shape has two equators, one at each end of the straight part, both with
        // level normals. A capsule therefore has 18 rings and a sphere 17.
        if (k == Latitudes / 2 && stretch > 0.0f) {
            rings.push_back({-stretch * 0.5f, radius, {1.0f, 0.0f, 0.0f}});
            rings.push_back({stretch * 0.5f, radius, {1.0f, 0.0f, 0.0f}});
            continue;
        }
        rings.push_back({radius * ny + offset, radius * nr, {nr, ny, 0.0f}});
    }
    return rings;
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
    }
    // Reached only by a value outside the enumerators above.
    return "Primitive";
}

// Made on the first call and shared by every primitive after that. A change to it shows on all
// renderers still using it, so a single object should be recoloured through its InstanceMaterial.
std::shared_ptr<Material> DefaultLitMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto lit = std::make_shared<Material>(Shader::Find("Universal Render Pipeline/Lit"));
        lit->SetName("Default-Material");
        return lit;
    }();
    return material;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Build(PrimitiveType type) {
    MeshBuilder builder;
    switch (type) {
        case PrimitiveType::Quad:
            // Half axes of 0.5 give a square with sides of 1, facing -z.
            builder.AddQuad(Vector3::Zero(), {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f});
            break;
        case PrimitiveType::Plane: {
            constexpr int Cells = 10;
            for (int j = 0; j <= Cells; ++j) {
                for (int i = 0; i <= Cells; ++i) {
                    // Eleven points per side make ten cells, running from -5 to 5 in x and z.
                    builder.Add({static_cast<float>(i) - 5.0f, 0.0f, static_cast<float>(j) - 5.0f}, Vector3::Up(),
                                {static_cast<float>(i) / Cells, static_cast<float>(j) / Cells});
                }
            }
            for (int j = 0; j < Cells; ++j) {
                for (int i = 0; i < Cells; ++i) {
                    // Rows hold 11 vertices, so a + 11 is the same column one row further in z.
                    // For i = 2, j = 1 the cell uses 13, 24, 25 and 14.
                    const int a = j * (Cells + 1) + i;
                    builder.AddTriangle(a, a + Cells + 1, a + Cells + 2);
                    builder.AddTriangle(a, a + Cells + 2, a + 1);
                }
            }
            break;
        }
        case PrimitiveType::Cube: {
            const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
            for (int axis = 0; axis < 3; ++axis) {
                const Vector3& n = axes[axis];
                // The next two axes in cyclic order span the face. For the x axis, u lies along y
                // and v along z.
                const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
                const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
                builder.AddQuad(n * 0.5f, u, v, n);
                // Each face has four vertices of its own, 24 in all, so the normals stay flat and
                // the edges sharp.
                builder.AddQuad(n * -0.5f, u, v, n * -1.0f);
            }
            break;
        }
        case PrimitiveType::Sphere:
            builder.AddLathe(SphereRings(0.5f, 0.0f));
            break;
        case PrimitiveType::Cylinder:
            // Two rings form the side. The discs add their own rim vertices, because side and caps
            // need different normals at the same positions.
            builder.AddLathe({{-1.0f, 0.5f, {1.0f, 0.0f, 0.0f}}, {1.0f, 0.5f, {1.0f, 0.0f, 0.0f}}});
            builder.AddDisc(1.0f, 0.5f, true);
            builder.AddDisc(-1.0f, 0.5f, false);
            break;
        case PrimitiveType::Capsule:
            // Radius 0.5 and a straight part of length 1 give a total height of 2, matching the
            // collider set in Create.
            builder.AddLathe(SphereRings(0.5f, 1.0f));
            break;
    }
    return builder.Finish(PrimitiveName(type));
}

// The map entry is held by reference, so the mesh built on first use is stored for later calls.
// Callers receive the common mesh itself and should Clone it, or use the filter's InstanceMesh,
// before changing it.
std::shared_ptr<Mesh> Primitives::SharedMesh(PrimitiveType type) {
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Mesh>& mesh = meshes[type];
    if (mesh == nullptr) {
        mesh = Build(type);
    }
    return mesh;
}

Platform::Engine::GameObject* Primitives::Create(PrimitiveType type, Platform::Engine::Transform* parent) {
    auto* object = Platform::Engine::GameObject::Create(PrimitiveName(type), parent);
    object->AddComponent<MeshFilter>()->SetSharedMesh(SharedMesh(type));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultLitMaterial());
    switch (type) {
        case PrimitiveType::Quad:
            // Flat boxes stand in for the quad's and the plane's mesh colliders.
            object->AddComponent<Platform::Physics::BoxCollider>()->SetSize({1.0f, 1.0f, 0.0f});
            break;
        case PrimitiveType::Plane:
            object->AddComponent<Platform::Physics::BoxCollider>()->SetSize({10.0f, 0.0f, 10.0f});
            break;
        case PrimitiveType::Cube:
            object->AddComponent<Platform::Physics::BoxCollider>()->SetSize(Vector3::One());
            break;
        case PrimitiveType::Sphere:
            object->AddComponent<Platform::Physics::SphereCollider>()->SetRadius(0.5f);
            break;
        case PrimitiveType::Cylinder:
        // Both shapes are 2 high with radius 0.5 and share this collider, so a cylinder collides
        // with rounded ends although its mesh has flat ones.
        case PrimitiveType::Capsule: {
            auto* capsule = object->AddComponent<Platform::Physics::CapsuleCollider>();
            capsule->SetRadius(0.5f);
            capsule->SetHeight(2.0f);
            break;
        }
    }
    return object;
}

}  // namespace Platform::Render
