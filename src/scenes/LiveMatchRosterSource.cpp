/*
 * Each query reads a singleton or a static at the moment of the call and keeps nothing, so two
 * calls can give different answers. A missing session or orchestrator gives nullopt, which a
 * caller can tell apart from a roster that exists but has no members.
 */
#include "scenes/LiveMatchRosterSource.h"

#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "net/voice/VoiceTeamMute.h"

namespace Hobnook::Core {

using Net::Session::ProductLobbySession;
using Net::Session::SessionOrchestrator;

LiveMatchRosterSource& LiveMatchRosterSource::Shared() {
    static LiveMatchRosterSource shared;
    return shared;
}

std::optional<std::vector<Net::Lobby::RosterMember>> LiveMatchRosterSource::CommittedRoster() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return std::nullopt;
    }
    return session->BuildCommittedRoster();
}

std::optional<std::vector<Net::Lobby::RosterMember>> LiveMatchRosterSource::OrchestratorRoster() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    if (orchestrator == nullptr) {
        return std::nullopt;
    }
    return orchestrator->Roster();
}

std::optional<std::string> LiveMatchRosterSource::SessionLocalUid() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return std::nullopt;
    }
    // The id is passed on without a check, so nullopt here stands for a missing session and a
    // caller has to allow for an empty id.
    return session->LocalUser().Value;
}

std::optional<std::string> LiveMatchRosterSource::TeamMuteLocalUid() const {
    return Net::Voice::VoiceTeamMute::LastLocalUidForTeamMute;
}

}  // namespace Hobnook::Core
