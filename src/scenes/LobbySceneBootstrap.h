#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/lobby/RosterMember.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Hobnook::Net::Session {
class RoomIntentCoordinator;
}

namespace Hobnook::Core {

class ILobbyRosterView;

// The "Lobby" scene's component: on start it puts up the lobby screen,
// tells the ads funnel the lobby is the destination and, on the session
// orchestrator's room path, mirrors the room's roster into the screen on
// every room change. Without a room it leaves the screen to its own
// room-session flow.
class LobbySceneBootstrap : public Platform::Engine::Component {
public:
    static constexpr const char* LobbyScreenName = "LobbyScreen";
    static constexpr int AbsoluteMaxSlots = 4;

    // The ready button's text: "READY" while the local member is not ready;
    // "STARTING…" in single play or once everyone of two or more is ready;
    // "WAITING FOR PLAYERS" alone; else "READY <ready>/<members>".
    static std::string ReadyButtonText(bool localReady, bool singleplay,
                                       const std::vector<Net::Lobby::RosterMember>& roster);

    // Redraws the roster part of the screen (only with a screen, an orchestrator and a room).
    void Render();

    void Start() override;
    void OnDestroy() override;

private:
    ILobbyRosterView* _screen = nullptr;
    Platform::Engine::Handle<Platform::Engine::GameObject> _screenObject;
    Net::Session::RoomIntentCoordinator* _room = nullptr;
    std::uint64_t _roomSubscription = 0;
};

}  // namespace Hobnook::Core
