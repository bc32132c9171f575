#pragma once

#include <string>
#include <vector>

#include "net/lobby/LobbySignal.h"
#include "net/lobby/RosterMember.h"
#include "platform/engine/EngineEvent.h"
#include "platform/netcode/Transport.h"

namespace HN::UI::Screens {

// What the match leave watcher reads and drives, in one place so its rules
// can be played without a running session: the room session behind the
// lobby screen, the session orchestrator and its room, this peer's
// networking, the scene router, the match exit and the toasts. The live form
// (LiveMatchLeaveEnvironment) reaches the real ones; a missing service
// answers "no" and its signals are absent.
class IMatchLeaveEnvironment {
public:
    using ClientStateEvent = Platform::Engine::EngineEvent<Platform::Netcode::LocalConnectionState>;
    using Signal = Hobnook::Net::Lobby::LobbySignal<>;
    // (previous member count, current member count)
    using CountSignal = Hobnook::Net::Lobby::LobbySignal<int, int>;

    virtual ~IMatchLeaveEnvironment() = default;

    // ---- the room session behind the lobby screen
    virtual bool ProductLobbyInLobby() const = 0;
    virtual bool ProductLobbyIsOwner() const = 0;
    // A product room shell is running (see SessionOrchestrator::IsProductShellActive).
    virtual bool IsProductShellActive() const = 0;
    // The room session's member count dropping; to zero when the room itself is gone (closed,
    // or the online services lost). None without a room session.
    virtual CountSignal* LobbyMemberCountDecreased() = 0;
    // Forgets the room the player was in (its intent and voice modes), as a leave does.
    virtual void ForgetRoomIntent() = 0;

    // ---- the session orchestrator
    virtual bool HasOrchestrator() const = 0;
    // It is in a room and has its room flow.
    virtual bool OrchestratorInRoom() const = 0;
    virtual bool OrchestratorIsLocalHost() const = 0;
    virtual bool IsClientReconnecting() const = 0;
    virtual std::vector<Hobnook::Net::Lobby::RosterMember> Roster() const = 0;
    // The room flow's update signal; none without a room flow.
    virtual Signal* RoomUpdated() = 0;
    // The orchestrator's give-up signal; none without an orchestrator.
    virtual Signal* ClientReconnectGaveUp() = 0;

    // ---- this peer's networking
    // The client side's state changes; none when there is no client side.
    virtual ClientStateEvent* ClientConnectionStateChanged() = 0;
    virtual bool IsServerStarted() const = 0;

    // ---- where a stranded client goes
    virtual bool HasRouter() const = 0;
    virtual bool IsRouterLoading() const = 0;
    // False when the router refused the load.
    virtual bool LoadMainMenu() = 0;
    virtual bool IsExitInFlight() const = 0;
    // Starts the ordered match exit; not awaited.
    virtual void StartMatchExit() = 0;

    // ---- toasts
    // Shows a text that is already translated and filled, exactly as given.
    virtual void ShowToast(const std::string& text, float seconds) = 0;
};

}  // namespace HN::UI::Screens
