/*
 * Keeps a mesh consistent while its parts are replaced one at a time. Vertices come first, because
 * the other channels are checked against their count and the triangle indices against their range.
 * Each checked setter tests its input before it moves anything in, so a refusal logs an error and
 * leaves the old data whole. The recalculations derive bounds, normals and tangents from the
 * stored lists, and tangents need normals and uv channel 0 beforehand.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace Platform::Render {
namespace {

// Empty lists with static lifetime, so that Triangles and UvChannel can return a reference even
// when the number asked for does not exist.
const std::vector<int> NoIndices;
const std::vector<Vector4> NoUvs;

constexpr int MaxUInt16Index = 65535;

}  // namespace

// Assigning a fresh mesh resets every other member too: the index format goes back to UInt16, the
// readable flag to true and the submeshes to one empty list.
void Mesh::Clear() {
    const std::string name = _name;
    *this = Mesh(name);
}

// An empty channel is accepted at any vertex count, which is how a caller removes one. Otherwise
// the lengths must be equal: one normal for four vertices is refused.
template <typename T>
bool Mesh::AcceptChannel(const std::vector<T>& channel, const char* what) const {
    if (!channel.empty() && channel.size() != _vertices.size()) {
        Platform::Engine::Log::Error("Mesh '" + _name + "': " + what + " has " + std::to_string(channel.size()) +
                                     " entries for " + std::to_string(_vertices.size()) + " vertices");
        return false;
    }
    return true;
}

// Checks the current triangles against the new count before anything changes: if they use vertex
// 3, a list of two vertices is refused. Bounds are left as they are, so a caller that moves
// vertices under existing triangles follows with RecalculateBounds.
bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    for (const auto& subMesh : _subMeshes) {
        for (const int index : subMesh) {
            if (index >= static_cast<int>(vertices.size())) {
                Platform::Engine::Log::Error("Mesh '" + _name + "': " + std::to_string(vertices.size()) +
                                             " vertices are fewer than the triangles use");
                return false;
            }
        }
    }
    _vertices = std::move(vertices);
    const size_t count = _vertices.size();
    // Only the length is compared. A channel survives a change of positions when the count stays
    // the same, and its values are then kept unaltered.
    auto dropIfStale = [count](auto& channel) {
        if (!channel.empty() && channel.size() != count) {
            channel.clear();
        }
    };
    dropIfStale(_normals);
    dropIfStale(_tangents);
    dropIfStale(_colors);
    dropIfStale(_boneWeights);
    for (auto& uv : _uvs) {
        dropIfStale(uv);
    }
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!AcceptChannel(normals, "normals")) {
        return false;
    }
    _normals = std::move(normals);
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (!AcceptChannel(tangents, "tangents")) {
        return false;
    }
    _tangents = std::move(tangents);
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!AcceptChannel(colors, "colours")) {
        return false;
    }
    _colors = std::move(colors);
    return true;
}

std::vector<Vector2> Mesh::Uv() const {
    std::vector<Vector2> uv;
    uv.reserve(_uvs[0].size());
    for (const Vector4& value : _uvs[0]) {
        uv.push_back({value.x, value.y});
    }
    return uv;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    std::vector<Vector4> wide;
    wide.reserve(uv.size());
    for (const Vector2& value : uv) {
        // The two extra components are zero. Uv drops them again, so 2D coordinates come back
        // unchanged.
        wide.push_back({value.x, value.y, 0.0f, 0.0f});
    }
    return SetUvChannel(0, std::move(wide));
}

const std::vector<Vector4>& Mesh::UvChannel(int channel) const {
    return channel >= 0 && channel < UvChannelCount ? _uvs[channel] : NoUvs;
}

bool Mesh::SetUvChannel(int channel, std::vector<Vector4> uv) {
    if (channel < 0 || channel >= UvChannelCount) {
        Platform::Engine::Log::Error("Mesh '" + _name + "': no uv channel " + std::to_string(channel));
        return false;
    }
    if (!AcceptChannel(uv, "uv channel")) {
        return false;
    }
    _uvs[channel] = std::move(uv);
    return true;
}

// An index has to name an existing vertex and also fit the format. With UInt16, 65535 still passes
// and 65536 does not, however many vertices there are.
bool Mesh::IndicesFit(const std::vector<int>& indices, IndexFormat format) const {
    const int limit = format == IndexFormat::UInt16 ? MaxUInt16Index : std::numeric_limits<int>::max();
    for (const int index : indices) {
        if (index < 0 || index >= VertexCount() || index > limit) {
            return false;
        }
    }
    return true;
}

// Existing indices are tested against the new format first, so going back to UInt16 fails while a
// submesh still uses a larger index.
bool Mesh::SetIndexFormat(IndexFormat format) {
    for (const auto& subMesh : _subMeshes) {
        if (!IndicesFit(subMesh, format)) {
            Platform::Engine::Log::Error("Mesh '" + _name + "': indices do not fit the index format");
            return false;
        }
    }
    _indexFormat = format;
    return true;
}

// Shrinking discards the last submeshes with their indices, and growing adds empty ones. A
// negative count is treated as 0, after which SetTriangles has no submesh to write to.
void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(static_cast<size_t>(count > 0 ? count : 0));
}

const std::vector<int>& Mesh::Triangles(int subMesh) const {
    return subMesh >= 0 && subMesh < SubMeshCount() ? _subMeshes[subMesh] : NoIndices;
}

std::vector<int> Mesh::AllTriangles() const {
    std::vector<int> all;
    for (const auto& subMesh : _subMeshes) {
        all.insert(all.end(), subMesh.begin(), subMesh.end());
    }
    return all;
}

// An empty list passes all the checks and so clears the submesh. The bounds are refreshed on
// success and cover all vertices, not just those the triangles use.
bool Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Platform::Engine::Log::Error("Mesh '" + _name + "': no submesh " + std::to_string(subMesh));
        return false;
    }
    if (indices.size() % 3 != 0) {
        Platform::Engine::Log::Error("Mesh '" + _name + "': triangle indices are not a multiple of 3");
        return false;
    }
    if (!IndicesFit(indices, _indexFormat)) {
        Platform::Engine::Log::Error("Mesh '" + _name + "': triangle index out of range");
        return false;
    }
    _subMeshes[subMesh] = std::move(indices);
    RecalculateBounds();
    return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    if (!AcceptChannel(weights, "bone weights")) {
        return false;
    }
    _boneWeights = std::move(weights);
    return true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from the first vertex keeps the origin out of the box unless the vertices reach it.
    // A single vertex gives a box of zero size.
    Bounds bounds(_vertices.front(), Vector3::Zero());
    for (const Vector3& vertex : _vertices) {
        bounds.Encapsulate(vertex);
    }
    _bounds = bounds;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size());
    for (const auto& subMesh : _subMeshes) {
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const int a = subMesh[i];
            const int b = subMesh[i + 1];
            // The cross product is as long as twice the triangle's area, so adding it unnormalised
            // lets larger triangles weigh more at a shared vertex.
            const int c = subMesh[i + 2];
            // A triangle wound clockwise as seen from its front faces that way.
            const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals) {
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and gets a zero normal.
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::Zero();
    }
    _normals = std::move(normals);
}

// Solves, for each triangle, the two edges as sums of a tangent along u and a bitangent along v,
// adds both up per vertex, then squares the tangent with the normal.
bool Mesh::RecalculateTangents() {
    if (_normals.size() != _vertices.size() || _uvs[0].size() != _vertices.size() || _vertices.empty()) {
        return false;
    }
    std::vector<Vector3> tangents(_vertices.size());
    std::vector<Vector3> bitangents(_vertices.size());
    for (const auto& subMesh : _subMeshes) {
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const int a = subMesh[i];
            const int b = subMesh[i + 1];
            const int c = subMesh[i + 2];
            const Vector3 edge1 = _vertices[b] - _vertices[a];
            const Vector3 edge2 = _vertices[c] - _vertices[a];
            const float du1 = _uvs[0][b].x - _uvs[0][a].x;
            const float dv1 = _uvs[0][b].y - _uvs[0][a].y;
            const float du2 = _uvs[0][c].x - _uvs[0][a].x;
            const float dv2 = _uvs[0][c].y - _uvs[0][a].y;
            const float determinant = du1 * dv2 - du2 * dv1;
            // The uvs of this triangle collapse to a line or a point, so they give no direction
            // and the division below would blow up.
            if (std::fabs(determinant) < 1e-12f) {
                continue;
            }
            const float r = 1.0f / determinant;
            // For corners (0,0), (0,1), (1,1) with uvs equal to the positions, the determinant is
            // 0*1 - 1*1 = -1. The tangent comes out as (1,0,0) and the bitangent as (0,1,0).
            const Vector3 tangent = (edge1 * dv2 - edge2 * dv1) * r;
            const Vector3 bitangent = (edge2 * du1 - edge1 * du2) * r;
            for (const int index : {a, b, c}) {
                tangents[index] += tangent;
                bitangents[index] += bitangent;
            }
        }
    }
    std::vector<Vector4> result(_vertices.size());
    for (size_t i = 0; i < _vertices.size(); ++i) {
        const Vector3& n = _normals[i];
        // Gram-Schmidt against the normal, then the handedness of the uv frame.
        Vector3 t = tangents[i] - n * Vector3::Dot(n, tangents[i]);
        // Vertices without a usable tangent fall back to the x axis, so that no zero vector is
        // normalised.
        t = t.SqrMagnitude() > 1e-12f ? t.Normalized() : Vector3::Right();
        // The sign tells whether cross(n, t) runs with or against v. With normal (0,0,-1) and
        // tangent (1,0,0) the cross product is (0,-1,0), against a bitangent of (0,1,0), so w is
        // -1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bitangents[i]) < 0.0f ? -1.0f : 1.0f;
        result[i] = {t.x, t.y, t.z, w};
    }
    _tangents = std::move(result);
    return true;
}

}  // namespace Platform::Render
