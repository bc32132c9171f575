#pragma once

#include "shell/match/MatchResult.h"

namespace Hobnook::Core {

// Where a finished match's record finds its roster in a running game: the
// room session's committed roster, the session orchestrator's replicated
// roster as the fallback, the room session's local id, and the id the
// versus voice rule last remembered.
class LiveMatchRosterSource : public IMatchRosterSource {
public:
    static LiveMatchRosterSource& Shared();

    std::optional<std::vector<Net::Lobby::RosterMember>> CommittedRoster() const override;
    std::optional<std::vector<Net::Lobby::RosterMember>> OrchestratorRoster() const override;
    std::optional<std::string> SessionLocalUid() const override;
    std::optional<std::string> TeamMuteLocalUid() const override;
};

}  // namespace Hobnook::Core
