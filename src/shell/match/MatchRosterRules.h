#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/lobby/RosterMember.h"

namespace Hobnook::Core {

// Which roster and which local id a finished match is recorded with.
class MatchRosterRules {
public:
    // The room session's committed roster when there is a session and the
    // roster is not empty; else the orchestrator's roster when there is an
    // orchestrator; else none.
    static std::optional<std::vector<Net::Lobby::RosterMember>> ResolveRoster(
        const std::optional<std::vector<Net::Lobby::RosterMember>>& committedRoster,
        const std::optional<std::vector<Net::Lobby::RosterMember>>& orchestratorRoster);

    // The room session's local id when there is a session and the id is not
    // empty; else the id the team voice rule remembered; empty without either.
    static std::string ResolveLocalUid(const std::optional<std::string>& sessionLocalUid,
                                       const std::optional<std::string>& teamMuteLocalUid);

    // A copy sorted by join order, ascending; equal orders keep their order.
    static std::vector<Net::Lobby::RosterMember> SortedByJoinOrder(
        std::vector<Net::Lobby::RosterMember> roster);
};

}  // namespace Hobnook::Core
