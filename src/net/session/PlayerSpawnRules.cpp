/*
 * Chooses a free slot for a player and wraps slots onto the available spawn points.
 */
#include "net/session/PlayerSpawnRules.h"

namespace Hobnook::Net::Session {

int PlayerSpawnRules::ResolveSlot(std::optional<int> joinOrder, const std::set<int>& taken) {
    if (joinOrder && *joinOrder >= 0 && *joinOrder < SeatCount && taken.count(*joinOrder) == 0) {
        return *joinOrder;
    }
    // With slots 0 and 1 taken, join order 1 ends up at 2; with 0 to 3 taken, the result is 4.
    int slot = 0;
    while (taken.count(slot) != 0) {
        ++slot;
    }
    return slot;
}

std::optional<int> PlayerSpawnRules::SpawnPointIndex(int slot, int pointCount) {
    if (pointCount <= 0 || slot < 0) {
        return std::nullopt;
    }
    // Slot 5 with 4 points gives point 1; the guard above rules out a division by zero.
    return slot % pointCount;
}

}  // namespace Hobnook::Net::Session
