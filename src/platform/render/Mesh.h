#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace Platform::Render {

using Platform::Engine::Bounds;
using Platform::Engine::Color;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Engine::Vector4;

enum class IndexFormat { UInt16, UInt32 };

// Up to four bones move a vertex; the weights are used as given.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0.0f, 0.0f, 0.0f, 0.0f};
};

// Geometry built or changed in code: vertex channels, index lists per
// submesh, and what skinning needs (bone weights and bind poses). Meshes are
// shared between filters and renderers through std::shared_ptr; Clone makes
// an independent copy. A change that would break the mesh (indices out of
// range or not whole triangles, a channel of the wrong length) is refused
// with an error and changes nothing.
class Mesh {
public:
    static constexpr int UvChannelCount = 8;

    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }
    void Clear();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool IsReadable() const { return _readable; }
    void SetReadable(bool readable) { _readable = readable; }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // Setting vertices drops channels whose length no longer matches; fewer
    // vertices than the triangles use are refused.
    bool SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return _normals; }
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    bool SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& Colors() const { return _colors; }
    bool SetColors(std::vector<Color> colors);
    // Channel 0 as 2D coordinates; every channel is stored with four components.
    std::vector<Vector2> Uv() const;
    bool SetUv(std::vector<Vector2> uv);
    const std::vector<Vector4>& UvChannel(int channel) const;
    bool SetUvChannel(int channel, std::vector<Vector4> uv);

    IndexFormat GetIndexFormat() const { return _indexFormat; }
    // False when current indices do not fit the format.
    bool SetIndexFormat(IndexFormat format);
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& Triangles(int subMesh) const;
    // All submeshes' indices, in order.
    std::vector<int> AllTriangles() const;
    bool SetTriangles(std::vector<int> indices, int subMesh = 0);

    const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }
    bool SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& BindPoses() const { return _bindPoses; }
    void SetBindPoses(std::vector<Matrix4x4> bindPoses) { _bindPoses = std::move(bindPoses); }

    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    // Area-weighted face normals summed per vertex (shared vertices smooth).
    void RecalculateNormals();
    // Per-vertex tangents from uv channel 0, w = handedness (+1 or -1).
    // Needs normals and uvs; without them nothing changes.
    bool RecalculateTangents();

private:
    template <typename T>
    bool AcceptChannel(const std::vector<T>& channel, const char* what) const;
    bool IndicesFit(const std::vector<int>& indices, IndexFormat format) const;

    std::string _name;
    bool _readable = true;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Color> _colors;
    std::array<std::vector<Vector4>, UvChannelCount> _uvs;
    std::vector<std::vector<int>> _subMeshes{std::vector<int>{}};
    IndexFormat _indexFormat = IndexFormat::UInt16;
    std::vector<BoneWeight> _boneWeights;
    std::vector<Matrix4x4> _bindPoses;
    Bounds _bounds;
};

}  // namespace Platform::Render
