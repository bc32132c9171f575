/*
 * Files colliders into a grid of square cells over x and z, so that a query looks only at those
 * near a region. Sync must run before queries: it rebuilds the grid when the set of colliders or
 * the hierarchy changed, and otherwise refiles only what moved or was reshaped. Queries collect
 * entry indices from the cells, drop repeats by marking each index with the query's number, and
 * sort them. Entries, cell lists and marks all share these indices, which hold until the next
 * rebuild.
 */
#include "platform/physics/ColliderBroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace Platform::Physics {
namespace {

// Cells are taken a little wider than the bounds on both sides (filing and
// asking), so that rounding at a cell edge never loses a touching pair; far
// from the origin floats are coarser, so the margin grows with the distance.
float CellSlack(float coordinate) {
    // At coordinate 1000 this is 0.01 + 0.01 = 0.02.
    return 1e-2f + std::fabs(coordinate) * 1e-5f;
}

bool IsFinite(const Platform::Engine::Bounds& bounds) {
    return std::isfinite(bounds.center.x) && std::isfinite(bounds.center.y) && std::isfinite(bounds.center.z) &&
           std::isfinite(bounds.extents.x) && std::isfinite(bounds.extents.y) &&
           std::isfinite(bounds.extents.z);
}

}  // namespace

void ColliderBroadPhase::Sync() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        _runtime = nullptr;
        _entries.clear();
        _cells.clear();
        _oversized.clear();
        _entriesUnder.clear();
        _entryOf.clear();
        return;
    }
    // Read first: whatever changes from here on is looked at next time.
    const std::uint64_t poseVersion = Platform::Engine::Transform::LatestPoseVersion();
    const std::uint64_t shapeRevision = Collider::ShapeRevision();
    const std::uint64_t hierarchyVersion = Platform::Engine::Runtime::HierarchyVersion();
    // Indices are positions in the runtime's list, so any change to that list makes all of them
    // worthless and only a full rebuild will do.
    if (runtime != _runtime || hierarchyVersion != _hierarchyVersion ||
        runtime->ComponentsOfType<Collider>().size() != _entries.size()) {
        Rebuild(*runtime);
    } else if (!RefreshReshaped() || !RefreshMoved()) {
        // Reached when a change log no longer goes back far enough to name what changed. Entries
        // already refreshed are simply compared again.
        RefreshAll();
    }
    _runtime = runtime;
    _hierarchyVersion = hierarchyVersion;
    _poseVersion = poseVersion;
    // These are the values read before the work, not the current ones; storing newer ones would
    // lose changes made in between.
    _shapeRevision = shapeRevision;
}

bool ColliderBroadPhase::RefreshReshaped() {
    _reshaped.clear();
    if (!Collider::ShapeChangedSince(_shapeRevision, _reshaped)) {
        return false;
    }
    for (const Collider* collider : _reshaped) {
        // The logged pointer may belong to a destroyed collider, so it serves only as a key and is
        // never followed. Repeats cost little, as the second Refresh finds the same cells.
        if (const auto found = _entryOf.find(collider); found != _entryOf.end()) {
            Refresh(found->second);
        }
    }
    return true;
}

bool ColliderBroadPhase::RefreshMoved() {
    _moved.clear();
    if (!Platform::Engine::Transform::MovedSince(_poseVersion, _moved)) {
        return false;
    }
    for (const Platform::Engine::Transform* transform : _moved) {
        // A moved object carries everything beneath it, so the map leads to all entries at or
        // below it. Objects with no collider under them are not in the map.
        const auto found = _entriesUnder.find(transform);
        if (found == _entriesUnder.end()) {
            continue;
        }
        for (const std::uint32_t index : found->second) {
            Refresh(index);
        }
    }
    return true;
}

void ColliderBroadPhase::Rebuild(const Platform::Engine::Runtime& runtime) {
    const std::vector<Collider*>& all = runtime.ComponentsOfType<Collider>();
    _entries.clear();
    _cells.clear();
    _oversized.clear();
    _entriesUnder.clear();
    _entryOf.clear();
    _entries.reserve(all.size());
    // Marks start at 0 and the first query gets number 1, so no entry looks already taken.
    _seenAt.assign(all.size(), 0);
    _gather = 0;
    for (Collider* collider : all) {
        Entry entry;
        entry.collider = collider;
        entry.transform = &collider->GetTransform();
        _entries.push_back(entry);
    }
    for (std::uint32_t index = 0; index < _entries.size(); ++index) {
        _entryOf[_entries[index].collider] = index;
        // Each entry is listed under its own transform and every parent: a collider on a hand
        // below an arm below a body appears three times. Moving any of them then finds it. A new
        // parent changes the hierarchy version, which rebuilds these lists.
        for (const Platform::Engine::Transform* node = _entries[index].transform; node != nullptr;
             node = node->Parent()) {
            _entriesUnder[node].push_back(index);
        }
        Entry& entry = _entries[index];
        entry.cells = CellsOf(entry.collider->Geometry().bounds);
        File(index, entry.cells);
    }
}

void ColliderBroadPhase::RefreshAll() {
    for (std::uint32_t index = 0; index < _entries.size(); ++index) {
        Refresh(index);
    }
}

void ColliderBroadPhase::Refresh(std::uint32_t index) {
    Entry& entry = _entries[index];
    const CellRange cells = CellsOf(entry.collider->Geometry().bounds);
    // Most small moves stay within the same cells and need no refiling. The entry holds no bounds
    // that could go stale, only the cell range.
    if (cells == entry.cells) {
        return;
    }
    // The old range must be used here before it is overwritten, or the index would stay behind in
    // cells nobody clears.
    Unfile(index, entry.cells);
    entry.cells = cells;
    File(index, cells);
}

void ColliderBroadPhase::File(std::uint32_t index, const CellRange& cells) {
    if (cells.oversized) {
        _oversized.push_back(index);
        return;
    }
    for (int x = cells.minX; x <= cells.maxX; ++x) {
        for (int z = cells.minZ; z <= cells.maxZ; ++z) {
            _cells[CellKey(x, z)].push_back(index);
        }
    }
}

void ColliderBroadPhase::Unfile(std::uint32_t index, const CellRange& cells) {
    // Fills the gap with the last element instead of shifting the rest. The order within a cell
    // may change freely because Finish sorts every result.
    auto takeOut = [index](std::vector<std::uint32_t>& list) {
        const auto found = std::find(list.begin(), list.end(), index);
        if (found != list.end()) {
            *found = list.back();
            list.pop_back();
        }
    };
    if (cells.oversized) {
        takeOut(_oversized);
        return;
    }
    for (int x = cells.minX; x <= cells.maxX; ++x) {
        for (int z = cells.minZ; z <= cells.maxZ; ++z) {
            const auto found = _cells.find(CellKey(x, z));
            if (found != _cells.end()) {
                takeOut(found->second);
            }
        }
    }
}

// Gives the block of cells that bounds cover, or marks them oversized when they are not finite,
// cover too many cells or lie too far out. Filing and asking both go through here, so they round
// alike.
ColliderBroadPhase::CellRange ColliderBroadPhase::CellsOf(const Platform::Engine::Bounds& bounds) {
    CellRange range;
    if (!IsFinite(bounds)) {
        range.oversized = true;
        return range;
    }
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    // Floor rather than a plain cast, which rounds towards zero: an edge at -0.3 cells belongs to
    // cell -1, not to cell 0.
    const float minX = std::floor((min.x - CellSlack(min.x)) / CellSize);
    const float maxX = std::floor((max.x + CellSlack(max.x)) / CellSize);
    const float minZ = std::floor((min.z - CellSlack(min.z)) / CellSize);
    const float maxZ = std::floor((max.z + CellSlack(max.z)) / CellSize);
    // Checked in floating point first: a far-off or huge box must not overflow the cell numbers.
    if (!(maxX - minX < static_cast<float>(MaxCellsPerCollider)) ||
        !(maxZ - minZ < static_cast<float>(MaxCellsPerCollider)) ||
        (maxX - minX + 1.0f) * (maxZ - minZ + 1.0f) > static_cast<float>(MaxCellsPerCollider) ||
        std::fabs(minX) > 1e9f || std::fabs(maxX) > 1e9f || std::fabs(minZ) > 1e9f || std::fabs(maxZ) > 1e9f) {
        // The negated comparisons above also catch NaN, which arises when both edges overflow to
        // infinity. The limit of 1e9 keeps the casts below within the range of int.
        range.oversized = true;
        return range;
    }
    range.minX = static_cast<int>(minX);
    range.maxX = static_cast<int>(maxX);
    range.minZ = static_cast<int>(minZ);
    range.maxZ = static_cast<int>(maxZ);
    return range;
}

std::uint64_t ColliderBroadPhase::CellKey(int x, int z) {
    // Both numbers become unsigned 32-bit values first, so x = -1 and z = 2 give
    // 0xFFFFFFFF00000002. Without that, a negative z would fill the upper half with ones and wipe
    // out x.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

// Picks every entry that shares a cell with region. Height is not looked at, so the result may
// include colliders far above or below: they are candidates, not contacts.
void ColliderBroadPhase::Gather(const Platform::Engine::Bounds& region) {
    _picked.clear();
    if (++_gather == 0) {  // wrapped: every old mark must go
        std::fill(_seenAt.begin(), _seenAt.end(), 0);
        _gather = 1;
    }
    auto take = [this](std::uint32_t index) {
        // A collider spanning several cells is met once in each; the mark lets only the first
        // meeting through.
        if (_seenAt[index] != _gather) {
            _seenAt[index] = _gather;
            _picked.push_back(index);
        }
    };
    const CellRange cells = CellsOf(region);
    if (cells.oversized) {
        for (std::uint32_t index = 0; index < _entries.size(); ++index) {
            take(index);
        }
        return;
    }
    for (int x = cells.minX; x <= cells.maxX; ++x) {
        for (int z = cells.minZ; z <= cells.maxZ; ++z) {
            const auto found = _cells.find(CellKey(x, z));
            if (found == _cells.end()) {
                continue;
            }
            for (const std::uint32_t index : found->second) {
                take(index);
            }
        }
    }
    // Oversized entries are in no cell, so every query has to add them.
    for (const std::uint32_t index : _oversized) {
        take(index);
    }
}

void ColliderBroadPhase::Finish() {
    // Sorting by index restores the order of the runtime's list, so results do not depend on which
    // cells were visited or how they were filled.
    std::sort(_picked.begin(), _picked.end());
    _result.clear();
    _result.reserve(_picked.size());
    for (const std::uint32_t index : _picked) {
        _result.push_back(_entries[index].collider);
    }
}

// The returned list is a member that the next query overwrites, so callers that keep it must copy
// it.
const std::vector<Collider*>& ColliderBroadPhase::Near(const Platform::Engine::Bounds& region) {
    Gather(region);
    Finish();
    return _result;
}

const std::vector<Collider*>& ColliderBroadPhase::NearOrBelow(const Platform::Engine::Bounds& region,
                                                               const Platform::Engine::Transform& transform) {
    Gather(region);
    // Colliders at or below transform are added wherever they are. They use the same marks as
    // Gather, so one that is also near the region is not listed twice.
    if (const auto found = _entriesUnder.find(&transform); found != _entriesUnder.end()) {
        for (const std::uint32_t index : found->second) {
            if (_seenAt[index] != _gather) {
                _seenAt[index] = _gather;
                _picked.push_back(index);
            }
        }
    }
    Finish();
    return _result;
}

Platform::Engine::Bounds ColliderBroadPhase::SweptRegion(const Vector3& origin, const Vector3& unit,
                                                         float distance, float radius) {
    // An endless ray cannot go through the sum below: infinity times a zero direction component is
    // NaN. The infinite box counts as oversized in CellsOf, so the query takes every entry.
    if (!std::isfinite(distance) || !std::isfinite(radius)) {
        const float infinity = std::numeric_limits<float>::infinity();
        Platform::Engine::Bounds everywhere;
        everywhere.extents = Vector3{infinity, infinity, infinity};
        return everywhere;
    }
    // The direction may be negative on any axis, so the corners are sorted: from x = 1 going -1
    // for 3 with radius 0.5, the end is -2 and the region runs from -2.5 to 1.5.
    const Vector3 end = origin + unit * distance;
    Platform::Engine::Bounds region = Platform::Engine::Bounds::FromMinMax(
        Vector3{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)},
        Vector3{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)});
    region.extents += Vector3{radius, radius, radius};
    return region;
}

}  // namespace Platform::Physics
