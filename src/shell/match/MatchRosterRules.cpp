/*
 * Chooses a finished match's roster and local id by falling back from a first answer to a second,
 * and orders rosters, using stateless functions.
 */
#include "shell/match/MatchRosterRules.h"

#include <algorithm>

namespace Hobnook::Core {

using Net::Lobby::RosterMember;

std::optional<std::vector<RosterMember>> MatchRosterRules::ResolveRoster(
    const std::optional<std::vector<RosterMember>>& committedRoster,
    const std::optional<std::vector<RosterMember>>& orchestratorRoster) {
    if (committedRoster.has_value() && !committedRoster->empty()) {
        return committedRoster;
    }
    // Passed on unchecked, so an empty orchestrator roster comes back as a present, empty value.
    return orchestratorRoster;
}

std::string MatchRosterRules::ResolveLocalUid(const std::optional<std::string>& sessionLocalUid,
                                              const std::optional<std::string>& teamMuteLocalUid) {
    if (sessionLocalUid.has_value() && !sessionLocalUid->empty()) {
        return *sessionLocalUid;
    }
    return teamMuteLocalUid.value_or("");
}

// The by-value parameter is the working copy, so the caller's roster keeps its order.
std::vector<RosterMember> MatchRosterRules::SortedByJoinOrder(std::vector<RosterMember> roster) {
    std::stable_sort(roster.begin(), roster.end(),
                     [](const RosterMember& a, const RosterMember& b) { return a.JoinOrder < b.JoinOrder; });
    return roster;
}

}  // namespace Hobnook::Core
