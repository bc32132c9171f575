#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/lobby/LobbyAttributeSchema.h"

namespace Hobnook::Net::Lobby {

// The room's match state: whether a match is open, its phase and the
// epoch that numbers the matches of the room. The three are always written
// together in one update, so no member ever reads an open flag beside a
// stale epoch. Closing keeps the epoch, so the next open counts on from it.
class MatchEpochTuple {
public:
    // started "1", phase "IN_MATCH" and the epoch.
    static std::vector<LobbyAttributeEntry> OpenAttributes(std::int32_t epoch);
    // started "0" and phase "LOBBY"; the epoch is not touched.
    static std::vector<LobbyAttributeEntry> CloseAttributes();
    // Open only when both the flag and the phase say so.
    static bool IsOpen(const std::optional<std::string>& started, const std::optional<std::string>& phase);
    // The epoch the next open uses: the current one (0 when unreadable) + 1;
    // empty when the room's epoch is already at the largest value.
    static std::optional<std::int32_t> NextEpoch(const std::optional<std::string>& currentEpoch);
    // What a fresh room starts with: epoch 0, closed.
    static std::vector<LobbyAttributeEntry> InitialAttributes();
};

}  // namespace Hobnook::Net::Lobby
