#pragma once

#include <optional>
#include <set>

namespace Hobnook::Net::Session {

// Where a player stands: its slot, and the spawn point of a slot.
class PlayerSpawnRules {
public:
    static constexpr int SeatCount = 4;

    // The join order when it is a seat (0..3) nobody holds yet; else the
    // lowest free slot (which may lie past the seats once they are full).
    static int ResolveSlot(std::optional<int> joinOrder, const std::set<int>& taken);
    // Slot i stands at point i modulo the count; none without points.
    static std::optional<int> SpawnPointIndex(int slot, int pointCount);
};

}  // namespace Hobnook::Net::Session
