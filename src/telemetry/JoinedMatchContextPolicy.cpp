#include "telemetry/JoinedMatchContextPolicy.h"

namespace Hobnook::Telemetry {

std::optional<int> JoinedMatchContextPolicy::ResolvePlayerCount(const JoinedRoomFacts& facts) {
    if (!facts.inRoom || facts.isRoomOwner) {
        return std::nullopt;
    }
    const int players = facts.pinnedRosterSize.value_or(facts.roomMemberCount);
    // The copy itself is one of the match's players, whatever the room listed.
    return players < 1 ? 1 : players;
}

}  // namespace Hobnook::Telemetry
