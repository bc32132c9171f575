#pragma once

// The leave watcher's surroundings as a test sets them: flags for the room
// session, the orchestrator and the router, real signals the test raises, and
// a record of every toast, main-menu load and match exit.

#include <string>
#include <vector>

#include "ui/screens/hud/IMatchLeaveEnvironment.h"

namespace HN::UI::Screens::Testing {

class FakeMatchLeaveEnvironment : public IMatchLeaveEnvironment {
public:
    bool inLobby = false;
    bool lobbyOwner = false;
    bool productShell = false;
    bool orchestrator = false;
    bool inRoom = false;
    bool localHost = false;
    bool reconnecting = false;
    std::vector<Hobnook::Net::Lobby::RosterMember> roster;
    bool hasRoomFlow = true;
    bool hasClient = true;
    bool serverStarted = false;
    bool router = true;
    bool routerLoading = false;
    bool exitInFlight = false;
    // What a started route does to the flags the watcher reads next.
    bool loadingAfterMainMenu = true;
    bool exitInFlightAfterExit = true;

    bool hasLobbySession = true;

    Signal roomUpdated;
    Signal gaveUp;
    CountSignal memberCountDecreased;
    ClientStateEvent clientState{"[FakeClient] "};

    std::vector<std::string> toasts;
    int mainMenuLoads = 0;
    int matchExits = 0;
    int roomIntentsForgotten = 0;

    bool ProductLobbyInLobby() const override { return inLobby; }
    bool ProductLobbyIsOwner() const override { return lobbyOwner; }
    bool IsProductShellActive() const override { return productShell; }
    CountSignal* LobbyMemberCountDecreased() override { return hasLobbySession ? &memberCountDecreased : nullptr; }
    void ForgetRoomIntent() override {
        ++roomIntentsForgotten;
        productShell = false;
    }
    bool HasOrchestrator() const override { return orchestrator; }
    bool OrchestratorInRoom() const override { return orchestrator && inRoom; }
    bool OrchestratorIsLocalHost() const override { return localHost; }
    bool IsClientReconnecting() const override { return reconnecting; }
    std::vector<Hobnook::Net::Lobby::RosterMember> Roster() const override {
        return orchestrator ? roster : std::vector<Hobnook::Net::Lobby::RosterMember>{};
    }
    Signal* RoomUpdated() override { return orchestrator && hasRoomFlow ? &roomUpdated : nullptr; }
    Signal* ClientReconnectGaveUp() override { return orchestrator ? &gaveUp : nullptr; }
    ClientStateEvent* ClientConnectionStateChanged() override { return hasClient ? &clientState : nullptr; }
    bool IsServerStarted() const override { return serverStarted; }
    bool HasRouter() const override { return router; }
    bool IsRouterLoading() const override { return routerLoading; }
    bool LoadMainMenu() override {
        ++mainMenuLoads;
        routerLoading = loadingAfterMainMenu;
        return true;
    }
    bool IsExitInFlight() const override { return exitInFlight; }
    void StartMatchExit() override {
        ++matchExits;
        exitInFlight = exitInFlightAfterExit;
    }
    void ShowToast(const std::string& text, float seconds) override {
        (void)seconds;
        toasts.push_back(text);
    }

    void Stop() { clientState.Raise(Platform::Netcode::LocalConnectionState::Stopped); }
    // The room session lost its room: every member gone at once, this device with them.
    void LoseTheRoom(int previousCount) {
        inLobby = false;
        memberCountDecreased.Raise(previousCount, 0);
    }
};

}  // namespace HN::UI::Screens::Testing
