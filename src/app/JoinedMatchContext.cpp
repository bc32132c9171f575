/*
 * Gathers facts about the session's room, lets the policy turn them into a player count or
 * nothing, and passes a count on to the analytics events and the log.
 */
#include "app/JoinedMatchContext.h"

#include <optional>
#include <string>
#include <vector>

#include "net/session/ProductLobbySession.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/JoinedMatchContextPolicy.h"

namespace Hobnook::App {

void JoinedMatchContext::ApplyAtMatchLoad(Net::Session::ProductLobbySession* session) {
    if (session == nullptr) {
        return;
    }
    Telemetry::JoinedRoomFacts facts;
    facts.inRoom = session->IsInLobby();
    facts.isRoomOwner = session->ResolveIsOwner();
    if (facts.inRoom && !facts.isRoomOwner) {
        // A room has no pin until its match has begun, so the member count is gathered as well. A
        // guest without a pin in a room of three ends up with 3 players.
        if (const std::optional<std::vector<std::string>> pinned = session->TryPinCommittedMatchRoster()) {
            facts.pinnedRosterSize = static_cast<int>(pinned->size());
        }
        facts.roomMemberCount = static_cast<int>(session->GetMembers().size());
    }
    const std::optional<int> players = Telemetry::JoinedMatchContextPolicy::ResolvePlayerCount(facts);
    if (!players) {
        return;
    }
    Telemetry::AnalyticsEvents::ApplyJoinedMatchContext(*players);
    Platform::Engine::Log::Info("[JoinedMatchContext] joined match: players=" + std::to_string(*players) +
                                (facts.pinnedRosterSize ? " (pinned roster)" : " (room members)"));
}

}  // namespace Hobnook::App
