/*
 * Turns join orders into teams and picks out the players on the other side from the local one.
 * TeamIndexFromJoinOrder alone holds the ranges; the other functions go through it, and none of
 * them keeps state.
 */
#include "net/voice/VoiceTeamRules.h"

#include <string>

namespace Hobnook::Net::Voice {

std::int32_t VoiceTeamRules::TeamIndexFromJoinOrder(std::int32_t joinOrder) {
    if (joinOrder < 0 || joinOrder > 3) {
        return NoTeam;
    }
    return joinOrder < 2 ? 0 : 1;
}

std::optional<std::int32_t> VoiceTeamRules::TryGetTeamIndex(std::int32_t joinOrder) {
    const std::int32_t team = TeamIndexFromJoinOrder(joinOrder);
    if (team == NoTeam) {
        return std::nullopt;
    }
    return team;
}

// Two orders without a team both give NoTeam, so comparing alone would pair -1 with 4. Checking
// the first side is enough, as the second must equal it.
bool VoiceTeamRules::AreSameTeam(std::int32_t joinOrderA, std::int32_t joinOrderB) {
    const std::int32_t teamA = TeamIndexFromJoinOrder(joinOrderA);
    return teamA != NoTeam && teamA == TeamIndexFromJoinOrder(joinOrderB);
}

std::vector<Lobby::PlayerId> VoiceTeamRules::ResolveOppositeTeamPuids(
    std::string_view localUid, const std::vector<Lobby::RosterMember>* roster) {
    std::vector<Lobby::PlayerId> opposite;
    if (localUid.empty() || roster == nullptr || roster->empty()) {
        return opposite;
    }
    std::int32_t localTeam = NoTeam;
    for (const Lobby::RosterMember& member : *roster) {
        // The first row with the local uid decides the team; later rows with that uid are skipped
        // below, even if they sit on the other side.
        if (member.Uid == localUid) {
            localTeam = TeamIndexFromJoinOrder(member.JoinOrder);
            break;
        }
    }
    if (localTeam == NoTeam) {
        return opposite;
    }
    for (const Lobby::RosterMember& member : *roster) {
        if (member.Uid.empty() || member.Uid == localUid) {
            continue;
        }
        const std::int32_t team = TeamIndexFromJoinOrder(member.JoinOrder);
        if (team != NoTeam && team != localTeam) {
            opposite.emplace_back(member.Uid);
        }
    }
    return opposite;
}

}  // namespace Hobnook::Net::Voice
