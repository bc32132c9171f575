/*
 * Replaces the meshes of an accessory with cut copies and remembers each pair so that the source
 * can be put back. Apply turns the record into boxes in the accessory's own space and uses either
 * the box clipper or Subdivide. Subdivide feeds the triangles to the recursive Cut, which works on
 * one shared CutWork: midpoints are appended to its vertices, surviving triangles to its output,
 * and dropped pieces are counted. Vertices stay in mesh space and are taken to item space only for
 * the box tests.
 */
#include "gameplay/player/cosmetics/WearableItemMask.h"

#include <algorithm>

#include "gameplay/player/cosmetics/WearableBoxClipper.h"
#include "gameplay/player/cosmetics/WearableFitFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Bounds;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector3;
using Platform::Render::IndexFormat;
using Platform::Render::Mesh;
using Platform::Render::MeshFilter;

namespace {

// A 16-bit index reaches 65535; from this vertex count on the cut mesh switches to 32-bit indices.
constexpr size_t LargeMeshVertexCount = 65536;

// Touching counts as overlapping.
bool Overlaps(const Bounds& a, const Bounds& b) {
    // Two boxes meet only if their ranges meet on all three axes; one gap is enough to part them.
    const Vector3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

}  // namespace

// Appends the middle of an edge and returns its index, which is the array's size before the
// append. Vertices and coordinates must grow in step, as one index serves both. Two triangles
// sharing an edge each get a midpoint of their own.
int WearableItemMask::Mid(int a, int b, CutWork& work) {
    const int index = static_cast<int>(work.vertices.size());
    const Vector3 midpoint =
        (work.vertices[static_cast<size_t>(a)] + work.vertices[static_cast<size_t>(b)]) * 0.5f;
    work.vertices.push_back(midpoint);
    if (work.matching) {
        const auto& uv = work.coordinates;
        work.coordinates.push_back((uv[static_cast<size_t>(a)] + uv[static_cast<size_t>(b)]) * 0.5f);
    }
    return index;
}

// Keeps, splits or drops one triangle. One that touches no box is kept whole, so the mesh gets
// finer only around the cutouts. Each split makes four pieces, so a source triangle yields at most
// 4 x 4 x 4 = 64 at depth 3.
void WearableItemMask::Cut(int a, int b, int c, int depth, CutWork& work) {
    const Vector3 pa = work.toItem.MultiplyPoint3x4(work.vertices[static_cast<size_t>(a)]);
    const Vector3 pb = work.toItem.MultiplyPoint3x4(work.vertices[static_cast<size_t>(b)]);
    const Vector3 pc = work.toItem.MultiplyPoint3x4(work.vertices[static_cast<size_t>(c)]);
    // The triangle's bounding box stands in for the triangle, so a slanted one may be split
    // although it does not reach a box itself.
    const Bounds triangle =
        Bounds::FromMinMax(Vector3::Min(Vector3::Min(pa, pb), pc), Vector3::Max(Vector3::Max(pa, pb), pc));
    const bool touched = std::any_of(work.boxes->begin(), work.boxes->end(),
                                     [&triangle](const Bounds& box) { return Overlaps(box, triangle); });
    if (!touched) {
        work.output.insert(work.output.end(), {a, b, c});
        return;
    }
    if (depth == MaxDepth) {
        // At the last depth a piece across a box face stays or goes as a whole, so the cut edge is
        // only as fine as the pieces.
        const Vector3 centroid = (pa + pb + pc) / 3.0f;
        const bool inside = std::any_of(work.boxes->begin(), work.boxes->end(),
                                        [&centroid](const Bounds& box) { return box.Contains(centroid); });
        if (inside) {
            ++work.removed;
        } else {
            work.output.insert(work.output.end(), {a, b, c});
        }
        return;
    }
    const int ab = Mid(a, b, work);
    const int bc = Mid(b, c, work);
    const int ca = Mid(c, a, work);
    // Three corner pieces and the middle one, each listed in the same turning direction as a, b,
    // c; another order would flip the face.
    Cut(a, ab, ca, depth + 1, work);
    Cut(ab, b, bc, depth + 1, work);
    Cut(ca, bc, c, depth + 1, work);
    Cut(ab, bc, ca, depth + 1, work);
}

std::shared_ptr<Mesh> WearableItemMask::Subdivide(const Mesh& source, const Matrix4x4& toItem,
                                                  const std::vector<Bounds>& boxes) {
    CutWork work;
    work.toItem = toItem;
    work.boxes = &boxes;
    work.vertices = source.Vertices();
    work.coordinates = source.Uv();
    work.matching = work.coordinates.size() == work.vertices.size();
    const int vertexCount = source.VertexCount();
    std::vector<std::vector<int>> lists;
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        // The output starts anew for each submesh, while the vertices and the removed count run on
        // through all of them.
        work.output.clear();
        const std::vector<int>& indices = source.Triangles(subMesh);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] < vertexCount && indices[t + 1] < vertexCount && indices[t + 2] < vertexCount) {
                Cut(indices[t], indices[t + 1], indices[t + 2], 0, work);
            }
        }
        lists.push_back(work.output);
    }
    // Splitting alone gives no new mesh: triangles near a box may have been refined without a
    // single piece being dropped.
    if (work.removed == 0) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(source.Name() + " (wearable cutout)");
    // The size has to be read before the vertices are moved out by the next call.
    const bool large = work.vertices.size() >= LargeMeshVertexCount;
    mesh->SetVertices(std::move(work.vertices));
    mesh->SetIndexFormat(large ? IndexFormat::UInt32 : source.GetIndexFormat());
    if (work.matching) {
        mesh->SetUv(std::move(work.coordinates));
    }
    mesh->SetSubMeshCount(source.SubMeshCount());
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        mesh->SetTriangles(std::move(lists[static_cast<size_t>(subMesh)]), subMesh);
    }
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}

void WearableItemMask::Apply(const WearableFitRecord* record) {
    Restore();
    if (record == nullptr) {
        return;
    }
    const size_t boxCount = std::min(record->itemCutoutCenters.size(), record->itemCutoutSizes.size());
    const size_t volumeCount = record->itemCutoutVolumes.size();
    if (boxCount == 0 && volumeCount == 0) {
        return;
    }
    std::vector<Bounds> boxes;
    for (size_t i = 0; i < boxCount; ++i) {
        boxes.emplace_back(record->itemCutoutCenters[i], record->itemCutoutSizes[i]);
    }
    // Volumes force the exact way, because Subdivide knows only boxes.
    const bool exact = volumeCount > 0 || record->exactItemCutouts;
    const Matrix4x4 itemFromWorld = GetTransform().WorldToLocalMatrix();
    for (MeshFilter* filter : GetGameObject().GetComponentsInChildren<MeshFilter>(false)) {
        const std::shared_ptr<Mesh> source = filter->SharedMesh();
        if (source == nullptr) {
            continue;
        }
        const Matrix4x4 toItem = itemFromWorld * filter->GetTransform().LocalToWorldMatrix();
        std::shared_ptr<Mesh> cut =
            exact ? WearableBoxClipper::Subtract(*source, toItem, boxes, &record->itemCutoutVolumes)
                  : Subdivide(*source, toItem, boxes);
        if (cut != nullptr) {
            filter->SetSharedMesh(cut);
            _owned.push_back({filter, source, cut});
        }
    }
}

// Puts a source back only where the filter still shows the cut made from it.
void WearableItemMask::Restore() {
    for (auto entry = _owned.rbegin(); entry != _owned.rend(); ++entry) {
        MeshFilter* filter = entry->filter.Get();
        if (filter != nullptr && filter->SharedMesh() == entry->cut) {
            filter->SetSharedMesh(entry->source);
        }
    }
    _owned.clear();
}

}  // namespace Hobnook::Gameplay::Player
