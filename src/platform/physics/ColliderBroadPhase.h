#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Runtime;
class Transform;
}  // namespace Platform::Engine

namespace Platform::Physics {

class Collider;
using Platform::Engine::Vector3;

// Which colliders of the current runtime lie near a region, without looking
// at every one: each collider's bounds are filed in the cells of a uniform
// grid over x and z. The filing is rebuilt when the runtime or its hierarchy
// changes (Runtime::HierarchyVersion) and brought up to date, collider by
// collider, for the transforms that moved since (their pose versions) and
// for shape settings that changed.
//
// Candidates are every collider, taking part or not, whose bounds may touch
// the region, in engine order (the order of the runtime's collider list), so
// a query that keeps today's per-collider tests over them finds the same
// colliders in the same order as a scan of the whole list.
class ColliderBroadPhase {
public:
    static constexpr float CellSize = 2.0f;
    // A collider over more cells than this is kept apart and offered to every query.
    static constexpr int MaxCellsPerCollider = 256;

    // Brings the filing up to date with the current runtime.
    void Sync();
    // Colliders whose bounds may touch region, in engine order (after Sync).
    // A region that is not finite gives every collider.
    const std::vector<Collider*>& Near(const Platform::Engine::Bounds& region);
    // Colliders near region, and also those on transform or anything below it, in engine order.
    const std::vector<Collider*>& NearOrBelow(const Platform::Engine::Bounds& region,
                                              const Platform::Engine::Transform& transform);
    // The region a sphere of radius sweeps from origin along a unit direction for
    // distance, with a margin; not finite when the distance is not.
    static Platform::Engine::Bounds SweptRegion(const Vector3& origin, const Vector3& unit, float distance,
                                                float radius);

private:
    struct CellRange {
        int minX = 0;
        int minZ = 0;
        int maxX = -1;
        int maxZ = -1;
        bool oversized = false;
        bool operator==(const CellRange& other) const = default;
    };
    struct Entry {
        Collider* collider = nullptr;
        const Platform::Engine::Transform* transform = nullptr;
        CellRange cells;
    };

    void Rebuild(const Platform::Engine::Runtime& runtime);
    void RefreshAll();
    // False when the record of recent changes ran out and everything must be looked at.
    bool RefreshReshaped();
    bool RefreshMoved();
    void Refresh(std::uint32_t index);
    void File(std::uint32_t index, const CellRange& cells);
    void Unfile(std::uint32_t index, const CellRange& cells);
    static CellRange CellsOf(const Platform::Engine::Bounds& bounds);
    static std::uint64_t CellKey(int x, int z);
    void Gather(const Platform::Engine::Bounds& region);
    void Finish();

    const Platform::Engine::Runtime* _runtime = nullptr;
    std::uint64_t _hierarchyVersion = 0;
    std::uint64_t _poseVersion = 0;
    std::uint64_t _shapeRevision = 0;
    std::vector<Entry> _entries;  // engine order
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _oversized;
    // The entries whose transform is this one or lies below it.
    std::unordered_map<const Platform::Engine::Transform*, std::vector<std::uint32_t>> _entriesUnder;
    std::unordered_map<const Collider*, std::uint32_t> _entryOf;
    std::vector<const Platform::Engine::Transform*> _moved;
    std::vector<const Collider*> _reshaped;
    std::vector<std::uint32_t> _seenAt;  // per entry: the gather it was last taken in
    std::uint32_t _gather = 0;
    std::vector<std::uint32_t> _picked;
    std::vector<Collider*> _result;
};

}  // namespace Platform::Physics
