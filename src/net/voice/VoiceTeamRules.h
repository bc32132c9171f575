#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/lobby/RosterMember.h"

namespace Hobnook::Net::Voice {

// Teams of a versus match follow the room's join order: orders 0 and 1 are
// team 0 (Red), orders 2 and 3 team 1 (Blue); any other order has no team.
// The voice team mute silences the other team for the local player.
class VoiceTeamRules {
public:
    static constexpr std::int32_t NoTeam = -1;

    static std::int32_t TeamIndexFromJoinOrder(std::int32_t joinOrder);
    static std::optional<std::int32_t> TryGetTeamIndex(std::int32_t joinOrder);
    static bool AreSameTeam(std::int32_t joinOrderA, std::int32_t joinOrderB);

    // The members of the other team, in roster order. Empty when the local
    // player is not in the roster or has no team; members without an id or
    // without a team are never listed.
    static std::vector<Lobby::PlayerId> ResolveOppositeTeamPuids(
        std::string_view localUid, const std::vector<Lobby::RosterMember>* roster);
};

}  // namespace Hobnook::Net::Voice
