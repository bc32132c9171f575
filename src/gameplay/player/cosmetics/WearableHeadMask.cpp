/*
 * Builds changed copies of skinned meshes and shows them in place of the shared sources, keeping
 * an entry for each swap so that it can be undone. Apply bakes each enabled renderer to learn
 * where its triangles lie in the root's space, filters the triangle lists of a copy and then hands
 * that copy to ApplyOffsets. The baked positions serve only the region test; the copy keeps the
 * source's own vertices until offsets move some. A copy that lost no triangle and moved no vertex
 * is dropped.
 */
#include "gameplay/player/cosmetics/WearableHeadMask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "gameplay/player/cosmetics/WearableFitFile.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Bounds;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector3;
using Platform::Render::Mesh;
using Platform::Render::SkinnedMeshRenderer;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Pairs centres with sizes by index and ignores what the longer list has left over: three centres
// and two sizes give two boxes.
std::vector<Bounds> HiddenRegions(const WearableFitRecord& record) {
    const size_t count = std::min(record.hiddenRegionCenters.size(), record.hiddenRegionSizes.size());
    std::vector<Bounds> regions;
    for (size_t i = 0; i < count; ++i) {
        regions.emplace_back(record.hiddenRegionCenters[i], record.hiddenRegionSizes[i]);
    }
    return regions;
}

}  // namespace

std::shared_ptr<Mesh> WearableHeadMask::ReadableCopy(const Mesh& mesh) {
    std::shared_ptr<Mesh> copy = mesh.Clone();
    copy->SetReadable(true);
    copy->SetName(mesh.Name() + " (hood occlusion)");
    return copy;
}

// Collects the moves of all matching sets by vertex index and adds them to a copy of the vertex
// array, so each early return leaves the mesh as it was.
bool WearableHeadMask::ApplyOffsets(Mesh& fitted, const std::string& rendererName,
                                    const std::vector<WearableVertexOffsets>& sets) {
    if (sets.empty()) {
        return false;
    }
    const int vertexCount = fitted.VertexCount();
    std::map<int, Vector3> moves;
    for (const WearableVertexOffsets& set : sets) {
        // Sets for other renderers are skipped unchecked, so a bad one among them does not spoil
        // this renderer's sets.
        if (set.renderer != rendererName) {
            continue;
        }
        // The vertex count ties a set to the mesh it was recorded for; its indices would move
        // unrelated vertices in a mesh with another count.
        if (set.space != WearableVertexOffsets::BindMeshSpace || set.vertexCount != vertexCount ||
            set.submesh < 0 || set.submesh >= fitted.SubMeshCount() || !set.hasIndices || !set.hasDeltas ||
            set.indices.size() != set.deltas.size()) {
            return false;
        }
        for (size_t i = 0; i < set.indices.size(); ++i) {
            const int index = set.indices[i];
            if (index < 0 || index >= vertexCount || !Finite(set.deltas[i]) ||
                !moves.emplace(index, set.deltas[i]).second) {
                return false;  // out of range, not a number, or the same vertex twice
            }
        }
    }
    if (moves.empty()) {
        return false;
    }
    std::vector<Vector3> vertices = fitted.Vertices();
    bool anyMove = false;
    for (const auto& [index, delta] : moves) {
        const Vector3 moved = vertices[static_cast<size_t>(index)] + delta;
        // Two finite numbers can still add up to infinity, so the sum is checked as well as the
        // delta.
        if (!Finite(moved)) {
            return false;
        }
        vertices[static_cast<size_t>(index)] = moved;
        anyMove = anyMove || delta != Vector3::Zero();
    }
    if (!anyMove) {
        return false;
    }
    const Bounds before = fitted.GetBounds();
    // Tangents are rebuilt only if the mesh has one tangent and one uv per vertex. This is decided
    // here because the next call moves the vertex array away.
    const bool retangent =
        fitted.Tangents().size() == vertices.size() && fitted.UvChannel(0).size() == vertices.size();
    fitted.SetVertices(std::move(vertices));
    fitted.RecalculateNormals();
    if (retangent) {
        fitted.RecalculateTangents();
    }
    fitted.RecalculateBounds();
    // Never culled earlier than the unmoved mesh.
    Bounds widened = fitted.GetBounds();
    widened.Encapsulate(before.Min());
    widened.Encapsulate(before.Max());
    fitted.SetBounds(widened);
    return true;
}

void WearableHeadMask::Apply(const WearableFitRecord* record) {
    // Must come first, so that the source taken below is the original mesh and not a masked copy
    // from an earlier call.
    Restore();
    if (record == nullptr) {
        return;
    }
    const std::vector<Bounds> regions = HiddenRegions(*record);
    if (regions.empty() && record->triangleMasks.empty() && record->vertexOffsets.empty()) {
        return;
    }
    Platform::Engine::Transform& root = GetTransform();
    for (SkinnedMeshRenderer* renderer :
         GetGameObject().GetComponentsInChildren<SkinnedMeshRenderer>(false)) {
        const std::shared_ptr<Mesh> source = renderer->SharedMesh();
        if (!renderer->Enabled() || source == nullptr) {
            continue;
        }
        Mesh baked;
        renderer->BakeMesh(baked, true);
        // Read from right to left: out of the renderer's space into the world, then into the
        // root's space, where the regions are tested.
        const Matrix4x4 toRoot = root.WorldToLocalMatrix() * renderer->GetTransform().LocalToWorldMatrix();
        std::vector<Vector3> bakedInRoot;
        bakedInRoot.reserve(baked.Vertices().size());
        for (const Vector3& vertex : baked.Vertices()) {
            bakedInRoot.push_back(toRoot.MultiplyPoint3x4(vertex));
        }
        std::shared_ptr<Mesh> copy = ReadableCopy(*source);
        const std::string& name = renderer->GetGameObject().Name();
        int hidden = 0;
        for (int subMesh = 0; subMesh < source->SubMeshCount(); ++subMesh) {
            const std::vector<int>& indices = copy->Triangles(subMesh);
            std::set<int> masked;
            for (const WearableTriangleMask& mask : record->triangleMasks) {
                // Triangle numbers mean nothing in a mesh with another vertex count, so such a
                // mask is skipped.
                if (mask.renderer == name && mask.submesh == subMesh &&
                    mask.vertexCount == source->VertexCount()) {
                    WearablePairFit::AddTriangles(masked, mask, static_cast<int>(indices.size() / 3));
                }
            }
            std::vector<int> kept;
            kept.reserve(indices.size());
            // Triangles are numbered within their submesh: t = 6 is triangle 2. An incomplete
            // triple at the end is left out of the copy.
            for (size_t t = 0; t + 2 < indices.size(); t += 3) {
                const int k = static_cast<int>(t / 3);
                bool hide = masked.count(k) > 0;
                const size_t a = static_cast<size_t>(indices[t]);
                const size_t b = static_cast<size_t>(indices[t + 1]);
                const size_t c = static_cast<size_t>(indices[t + 2]);
                // A triangle with an index beyond the baked vertices can be hidden by its number
                // but not by a region. The centroid decides, so a triangle that only reaches into
                // a region stays.
                if (!hide && a < bakedInRoot.size() && b < bakedInRoot.size() && c < bakedInRoot.size()) {
                    const Vector3 centroid = (bakedInRoot[a] + bakedInRoot[b] + bakedInRoot[c]) / 3.0f;
                    hide = std::any_of(regions.begin(), regions.end(), [&centroid](const Bounds& region) {
                        return region.Contains(centroid);
                    });
                }
                if (hide) {
                    ++hidden;
                    continue;
                }
                kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
            }
            // Set after the loop, which still reads the copy's old list through indices.
            copy->SetTriangles(std::move(kept), subMesh);
        }
        const bool moved = ApplyOffsets(*copy, name, record->vertexOffsets);
        if (hidden > 0 || moved) {
            renderer->SetSharedMesh(copy);
            _meshes.push_back({renderer, source, copy});
        }
    }
}

// Gives the source back only where the renderer still shows the masked copy; a mesh set since then
// by other code stays.
void WearableHeadMask::Restore() {
    for (const Entry& entry : _meshes) {
        SkinnedMeshRenderer* renderer = entry.renderer.Get();
        if (renderer != nullptr && renderer->SharedMesh() == entry.masked) {
            renderer->SetSharedMesh(entry.source);
        }
    }
    _meshes.clear();
}

}  // namespace Hobnook::Gameplay::Player
