#pragma once

#include "platform/engine/Handle.h"
#include "ui/screens/hud/IMatchLeaveEnvironment.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace HN::UI::Screens {

// The leave watcher's surroundings in the running game: the app's room
// session and orchestrator, the scene router, the match exit, the toasts
// (shown as given, never translated again) and this peer's network manager
// (the scene's first one unless told otherwise).
class LiveMatchLeaveEnvironment : public IMatchLeaveEnvironment {
public:
    // The peer to watch; none goes back to the scene's first manager.
    void SetNetwork(Platform::Netcode::NetworkManager* network);

    bool ProductLobbyInLobby() const override;
    bool ProductLobbyIsOwner() const override;
    bool IsProductShellActive() const override;
    CountSignal* LobbyMemberCountDecreased() override;
    void ForgetRoomIntent() override;

    bool HasOrchestrator() const override;
    bool OrchestratorInRoom() const override;
    bool OrchestratorIsLocalHost() const override;
    bool IsClientReconnecting() const override;
    std::vector<Hobnook::Net::Lobby::RosterMember> Roster() const override;
    Signal* RoomUpdated() override;
    Signal* ClientReconnectGaveUp() override;

    ClientStateEvent* ClientConnectionStateChanged() override;
    bool IsServerStarted() const override;

    bool HasRouter() const override;
    bool IsRouterLoading() const override;
    bool LoadMainMenu() override;
    bool IsExitInFlight() const override;
    void StartMatchExit() override;

    void ShowToast(const std::string& text, float seconds) override;

private:
    Platform::Netcode::NetworkManager* Network() const;

    Platform::Engine::Handle<Platform::Netcode::NetworkManager> _network;
    bool _networkSet = false;
};

}  // namespace HN::UI::Screens
