/*
 * Start puts up the lobby screen and looks for its roster view; if there is a room with an id, it
 * then wires the match loader, reports the return to the lobby, subscribes to room changes and
 * draws once. Each later change runs Render, which rewrites the seats and the button from the
 * current state instead of working out differences. The subscription captures this component, so
 * OnDestroy has to end it.
 */
#include "scenes/LobbySceneBootstrap.h"

#include "net/lobby/GameModes.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/RoomIntentCoordinator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "scenes/LiveSceneBootstrapEnvironment.h"
#include "scenes/MatchSceneLoaderWiring.h"
#include "ui/screens/lobby/ILobbyRosterView.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::Log;

constexpr const char* LogPrefix = "[LobbySceneBootstrap] ";

}  // namespace

std::string LobbySceneBootstrap::ReadyButtonText(bool localReady, bool singleplay,
                                                 const std::vector<Net::Lobby::RosterMember>& roster) {
    int ready = 0;
    for (const Net::Lobby::RosterMember& row : roster) {
        if (row.IsReady) {
            ++ready;
        }
    }
    const int members = static_cast<int>(roster.size());
    if (!localReady) {
        return "READY";
    }
    // The test for more than one member keeps a lone ready member (1 of 1) from reading as a
    // start. With the local member ready, 3 of 3 gives the starting text and 2 of 3 gives "READY
    // 2/3"; single play starts whatever the count.
    if (singleplay || (members > 1 && ready >= members)) {
        return "STARTING\xE2\x80\xA6";
    }
    if (members < 2) {
        return "WAITING FOR PLAYERS";
    }
    return "READY " + std::to_string(ready) + "/" + std::to_string(members);
}

void LobbySceneBootstrap::Start() {
    ISceneBootstrapEnvironment& environment = LiveSceneBootstrapEnvironment::Current();
    if (!environment.EnsureProductLobbySession()) {
        Log::Warning(std::string(LogPrefix) + "no room session; the lobby cannot connect");
    }

    Platform::Engine::GameObject* built = environment.ShowScreenByName(LobbyScreenName);
    // The handle is kept beside the raw view pointer so that Render can test the screen object
    // before it touches the view.
    _screenObject = built;
    _screen = built != nullptr ? built->GetComponentInChildren<ILobbyRosterView>(true) : nullptr;
    if (built == nullptr) {
        Log::Warning(std::string(LogPrefix) + "the lobby screen is not available; the lobby shows no screen");
    }

    environment.NotifyAdsDestination("lobby_rematch");

    _room = environment.HasOrchestrator() ? environment.Room() : nullptr;
    // A room whose id is still empty is treated like no room: nothing is wired, subscribed or
    // drawn from here.
    if (_room != nullptr && !_room->RoomId().empty()) {
        MatchSceneLoaderWiring::Wire();
        environment.OnReenteredLobby();
        _roomSubscription = _room->RoomUpdated.Subscribe([this] { Render(); });
        // Draws the present state at once, without waiting for the next room change.
        Render();
        return;
    }
    Log::Warning(std::string(LogPrefix) + "No room \xE2\x80\x94 play from Boot. Showing an empty room.");
}

void LobbySceneBootstrap::Render() {
    ISceneBootstrapEnvironment& environment = LiveSceneBootstrapEnvironment::Current();
    if (_screen == nullptr || !_screenObject || !environment.HasOrchestrator() || _room == nullptr) {
        return;
    }
    _screen->SetRoomId(environment.CurrentRoomCode());
    const Net::Lobby::GameMode mode = _room->Mode();
    const int slots = Net::Session::LobbyMatchPolicy::ResolveVisibleSlotCount(
        Net::Lobby::GameModes::Label(mode), Net::Lobby::GameModes::MaxMembers(mode), AbsoluteMaxSlots, false);
    _screen->SetVisibleSlotCount(slots);
    const std::vector<Net::Lobby::RosterMember> roster = environment.Roster();
    // Goes over the slots, not the members, so a seat whose member left is cleared. With two slots
    // and one member, index 0 is filled and index 1 cleared; members beyond the slots are not
    // drawn but still count in the button text.
    for (int index = 0; index < slots; ++index) {
        if (index < static_cast<int>(roster.size())) {
            const Net::Lobby::RosterMember& row = roster[static_cast<std::size_t>(index)];
            ILobbyRosterView::Seat seat;
            seat.name = row.Name;
            seat.characterId = row.CharacterId;
            seat.ready = row.IsReady;
            seat.host = row.JoinOrder == 0;
            seat.uid = row.Uid;
            seat.hatId = row.HatId;
            seat.glassesId = row.GlassesId;
            _screen->SetPlayerOutfitSlot(index, seat);
        } else {
            _screen->ClearPlayerSlot(index);
        }
    }
    _screen->SetReadyButtonText(ReadyButtonText(environment.IsLocalReady(), environment.IsSingleplay(), roster));
}

void LobbySceneBootstrap::OnDestroy() {
    // Zero stands for no subscription, as when Start found no usable room.
    if (_room != nullptr && _roomSubscription != 0) {
        _room->RoomUpdated.Unsubscribe(_roomSubscription);
    }
    _roomSubscription = 0;
    _room = nullptr;
    _screen = nullptr;
}

}  // namespace Hobnook::Core
