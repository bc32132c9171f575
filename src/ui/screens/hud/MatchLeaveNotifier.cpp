/*
 * Watches a running match for players who leave and for the end of the room or the host link,
 * tells the local player with a toast and, when the match can't go on, starts the way home. A
 * scene change arms or disarms the watch. Arming copies the roster and subscribes to the
 * environment's events, and their handlers do the rest. The state is static, split between one
 * function-local struct and the class's flags, so the handlers need no object. Disarming has to
 * see the same environment that armed the watch, because subscriptions are matched by signal
 * address.
 */
#include "ui/screens/hud/MatchLeaveNotifier.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Loc.h"
#include "net/session/LobbyMatchPolicy.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "save/GameSceneClassifier.h"
#include "ui/screens/hud/IMatchLeaveEnvironment.h"
#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"

namespace HN::UI::Screens {

namespace Lobby = Hobnook::Net::Lobby;
using Platform::Netcode::LocalConnectionState;

namespace {

// Last known data of a player, kept here because the roster no longer lists them once their
// leaving is noticed.
struct SeenMember {
    std::string name;
    std::int32_t joinOrder = 0;
};

// Pairs an id with the signal that issued it, as the id alone can't tell whether that signal is
// still the current one. A null signal means nothing is subscribed.
template <typename SignalType>
struct SubscriptionOn {
    SignalType* signal = nullptr;
    std::uint64_t id = 0;
};
using Subscription = SubscriptionOn<IMatchLeaveEnvironment::Signal>;
using CountSubscription = SubscriptionOn<IMatchLeaveEnvironment::CountSignal>;

struct WatcherState {
    // Not owned. Null selects the live environment.
    IMatchLeaveEnvironment* environment = nullptr;
    Platform::Engine::Runtime* hookedRuntime = nullptr;
    std::uint64_t sceneSubscription = 0;
    // Keyed by uid, so a renamed player stays one entry and two players with the same name stay
    // two.
    std::map<std::string, SeenMember> seen;
    Subscription roomUpdated;
    Subscription gaveUp;
    CountSubscription lobbyCount;
    IMatchLeaveEnvironment::ClientStateEvent* clientState = nullptr;
    std::uint64_t clientStateSubscription = 0;
};

WatcherState& State() {
    static WatcherState state;
    return state;
}

// Built the first time Environment() is asked while no override is set.
LiveMatchLeaveEnvironment& LiveEnvironment() {
    static LiveMatchLeaveEnvironment live;
    return live;
}

// Drops a signal subscription, but only on the signal that is still there:
// a room or orchestrator gone meanwhile took its handlers with it.
template <typename SignalType>
void Drop(SubscriptionOn<SignalType>& subscription, SignalType* current) {
    // The addresses are compared before the signal is used, and a null current signal never
    // matches.
    if (subscription.signal != nullptr && subscription.signal == current) {
        subscription.signal->Unsubscribe(subscription.id);
    }
    // Cleared in both cases, so a second drop does nothing.
    subscription = SubscriptionOn<SignalType>{};
}

// Join order 0 stands for the host, whose leaving is told as the room closing. Anyone else is
// named: order 1 with the name "Bo" gives "Bo left the match", and an empty name falls back to the
// translated "A player".
std::string LeaveToastText(const SeenMember& member) {
    if (member.joinOrder == 0) {
        return Hobnook::Core::Loc::Tr(MatchLeaveNotifier::HostClosedKey);
    }
    // The name is the player's own text: it fills the sentence and is never looked up.
    const std::string name =
        member.name.empty() ? Hobnook::Core::Loc::Tr(MatchLeaveNotifier::UnnamedPlayerKey) : member.name;
    return Hobnook::Core::Loc::Tr(MatchLeaveNotifier::PlayerLeftKey, {Hobnook::Core::FormatArg(name)});
}

}  // namespace

// ---------------------------------------------------------------- hook

void MatchLeaveNotifier::Hook() {
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        Hook(*runtime);
    } else {
        Platform::Engine::Log::Warning("[MatchLeaveNotifier] no runtime; not hooked");
    }
}

void MatchLeaveNotifier::Hook(Platform::Engine::Runtime& runtime) {
    Unhook();
    WatcherState& state = State();
    state.hookedRuntime = &runtime;
    state.sceneSubscription = runtime.ActiveSceneChanged.Subscribe(
        [](Platform::Engine::Scene*, Platform::Engine::Scene& next) { OnSceneChanged(next.Name()); });
    // Unhook leaves an armed watch running, so it is dropped here. The scene active at this moment
    // is not examined; arming waits for the next scene change.
    Disarm();
}

void MatchLeaveNotifier::Unhook() {
    WatcherState& state = State();
    // The stored pointer is used only if it is still the current runtime; otherwise it is just
    // forgotten.
    if (state.hookedRuntime != nullptr && state.hookedRuntime == Platform::Engine::Runtime::Current()) {
        state.hookedRuntime->ActiveSceneChanged.Unsubscribe(state.sceneSubscription);
    }
    state.hookedRuntime = nullptr;
    state.sceneSubscription = 0;
}

// Swap environments while disarmed: Disarm looks for the signals in the environment set at that
// time, so handlers left on another one's signals would be forgotten without being unsubscribed.
void MatchLeaveNotifier::SetEnvironment(IMatchLeaveEnvironment* environment) {
    State().environment = environment;
}

IMatchLeaveEnvironment& MatchLeaveNotifier::Environment() {
    IMatchLeaveEnvironment* chosen = State().environment;
    return chosen != nullptr ? *chosen : LiveEnvironment();
}

void MatchLeaveNotifier::ResetStatics() {
    Unhook();
    // Must run before the environment is cleared, or the signals would be compared with those of
    // the live environment and stay subscribed.
    Disarm();
    State().environment = nullptr;
    _routeCount = 0;
}

int MatchLeaveNotifier::SeenCount() {
    return static_cast<int>(State().seen.size());
}

bool MatchLeaveNotifier::ShouldHandleStopped(bool localExitInFlight, bool sceneRouteInFlight,
                                             bool localWasServer, bool serverStarted,
                                             bool reconnectInFlight) {
    return Hobnook::Net::Session::LobbyMatchPolicy::ShouldHandleClientStopped(
        localExitInFlight, sceneRouteInFlight, localWasServer, serverStarted, reconnectInFlight);
}

// ---------------------------------------------------------------- arming

void MatchLeaveNotifier::OnSceneChanged(std::string_view newSceneName) {
    const bool gameplay = Hobnook::Save::GameSceneClassifier::IsGameSceneName(newSceneName);
    if (gameplay && !_armed) {
        Arm();
    } else if (!gameplay && _armed) {
        Disarm();
    }
}

void MatchLeaveNotifier::Arm() {
    IMatchLeaveEnvironment& environment = Environment();
    const bool inLobby = environment.ProductLobbyInLobby();
    const bool inRoom = environment.HasOrchestrator() && environment.OrchestratorInRoom();
    if (!inLobby && !inRoom) {
        return;
    }
    WatcherState& state = State();
    state.seen.clear();
    // Without a room flow the lobby session's members are the room's roster.
    if (inRoom || inLobby) {
        // The starting roster must be known before updates arrive: a leaver is found by being in
        // the seen map but not in the roster, so a player never recorded could leave unnoticed.
        RecordRoster();
        if (IMatchLeaveEnvironment::Signal* updated = environment.RoomUpdated()) {
            state.roomUpdated = {updated, updated->Subscribe([] { OnRoomUpdated(); })};
        }
    }
    Drop(state.lobbyCount, environment.LobbyMemberCountDecreased());
    if (inLobby) {
        if (IMatchLeaveEnvironment::CountSignal* count = environment.LobbyMemberCountDecreased()) {
            state.lobbyCount = {count, count->Subscribe([](int previous, int current) {
                                    OnLobbyMemberCountDecreased(previous, current);
                                })};
        }
    }
    if (IMatchLeaveEnvironment::ClientStateEvent* clientState = environment.ClientConnectionStateChanged()) {
        state.clientState = clientState;
        // The state is passed on as an int because the header's handler does not name the netcode
        // enum.
        state.clientStateSubscription = clientState->Subscribe(
            [](LocalConnectionState changed) { OnClientStateChanged(static_cast<int>(changed)); });
    }
    Drop(state.gaveUp, environment.ClientReconnectGaveUp());
    if (IMatchLeaveEnvironment::Signal* gaveUp = environment.ClientReconnectGaveUp()) {
        state.gaveUp = {gaveUp, gaveUp->Subscribe([] { OnClientReconnectGaveUp(); })};
    }
    // Decided now and kept, because a host's server may already be down when the stopped event
    // arrives. A running server settles it. In a room the local host counts, or the lobby owner if
    // the device is also in a lobby; with a lobby alone, ownership decides.
    if (environment.IsServerStarted()) {
        _localWasServer = true;
    } else if (inRoom) {
        _localWasServer =
            environment.OrchestratorIsLocalHost() || (inLobby && environment.ProductLobbyIsOwner());
    } else {
        _localWasServer = environment.ProductLobbyIsOwner();
    }
    _routedThisMatch = false;
    _armed = true;
}

// Also runs when nothing is armed, from Hook and ResetStatics: empty subscriptions are skipped and
// the flags simply return to false. The route count is kept, since it spans matches.
void MatchLeaveNotifier::Disarm() {
    IMatchLeaveEnvironment& environment = Environment();
    WatcherState& state = State();
    Drop(state.roomUpdated, environment.RoomUpdated());
    Drop(state.gaveUp, environment.ClientReconnectGaveUp());
    Drop(state.lobbyCount, environment.LobbyMemberCountDecreased());
    if (state.clientState != nullptr && state.clientState == environment.ClientConnectionStateChanged()) {
        state.clientState->Unsubscribe(state.clientStateSubscription);
    }
    state.clientState = nullptr;
    state.clientStateSubscription = 0;
    state.seen.clear();
    _armed = false;
    _localWasServer = false;
    _routedThisMatch = false;
}

// Adds new players and overwrites known ones, so a later toast uses the latest name. It removes
// nobody, and members without a uid are skipped because they can't be told apart.
void MatchLeaveNotifier::RecordRoster() {
    WatcherState& state = State();
    for (const Lobby::RosterMember& member : Environment().Roster()) {
        if (!member.Uid.empty()) {
            state.seen[member.Uid] = SeenMember{member.Name, member.JoinOrder};
        }
    }
}

// ---------------------------------------------------------------- watching

void MatchLeaveNotifier::OnRoomUpdated() {
    IMatchLeaveEnvironment& environment = Environment();
    // Out of both the room and the lobby, the empty roster is this device
    // leaving, not everyone else.
    const bool inRoom = environment.HasOrchestrator() && environment.OrchestratorInRoom();
    if (!inRoom && !environment.ProductLobbyInLobby()) {
        return;
    }
    std::set<std::string> present;
    for (const Lobby::RosterMember& member : environment.Roster()) {
        if (!member.Uid.empty()) {
            present.insert(member.Uid);
        }
    }
    WatcherState& state = State();
    std::vector<SeenMember> left;
    // Leavers are erased as they are collected, so the next update does not toast them again.
    // Erase returns the following iterator, which keeps the loop valid.
    for (auto it = state.seen.begin(); it != state.seen.end();) {
        if (present.count(it->first) == 0) {
            left.push_back(it->second);
            it = state.seen.erase(it);
        } else {
            ++it;
        }
    }
    // The map yields uid order, so leavers are put in join order: uid "a" with order 2 and uid "b"
    // with order 1 are toasted b first. Equal orders stay in uid order.
    std::stable_sort(left.begin(), left.end(),
                     [](const SeenMember& a, const SeenMember& b) { return a.joinOrder < b.joinOrder; });
    for (const SeenMember& member : left) {
        environment.ShowToast(LeaveToastText(member), ToastSeconds);
    }
    // Runs after the comparison to take in players who joined since the last update.
    RecordRoster();
}

void MatchLeaveNotifier::OnClientStateChanged(int state) {
    if (static_cast<LocalConnectionState>(state) != LocalConnectionState::Stopped) {
        return;
    }
    IMatchLeaveEnvironment& environment = Environment();
    if (!environment.HasRouter()) {
        return;
    }
    // A stop during a re-dial is passed over here; if the re-dial fails, OnClientReconnectGaveUp
    // brings the client home.
    if (ShouldHandleStopped(environment.IsExitInFlight(), environment.IsRouterLoading(), _localWasServer,
                            environment.IsServerStarted(), environment.IsClientReconnecting())) {
        RouteStrandedClientHome();
    }
}

// Makes no reconnect check, as the give-up itself ends the re-dial. The remaining conditions keep
// it from interfering with an exit or scene load under way, and from routing a host.
void MatchLeaveNotifier::OnClientReconnectGaveUp() {
    IMatchLeaveEnvironment& environment = Environment();
    if (environment.HasRouter() && !environment.IsExitInFlight() && !environment.IsRouterLoading() &&
        !_localWasServer) {
        RouteStrandedClientHome();
    }
}

// The room is gone with this device still in the match (closed under it, or the online services
// lost): no lobby screen is there to hear it, so the match says what the lobby would have said
// and goes home. Other members leaving are told from the roster instead.
void MatchLeaveNotifier::OnLobbyMemberCountDecreased(int previous, int current) {
    IMatchLeaveEnvironment& environment = Environment();
    // The policy decides from the members left and the host flag. A drop from 3 to 2 does not
    // abort the match; that leaver is told by the roster.
    const Hobnook::Net::Session::DisconnectPolicy policy =
        Hobnook::Net::Session::LobbyMatchPolicy::ResolveDisconnect(true, _localWasServer, current);
    if (!policy.AbortMatch || !environment.HasRouter() || environment.IsExitInFlight() ||
        environment.IsRouterLoading()) {
        return;
    }
    Platform::Engine::Log::Warning("[MatchLeaveNotifier] the room is gone mid-match (" + std::to_string(previous) +
                                   " member(s) before): " + policy.Message);
    if (_routedThisMatch) {
        Platform::Engine::Log::Info("[MatchLeaveNotifier] already on the way home");
        return;
    }
    // Set before the toast and the load, so an event raised from within those calls finds the
    // match already routed.
    _routedThisMatch = true;
    ++_routeCount;
    // The policy's message is a localization key: it is translated for the player but logged as it
    // stands.
    environment.ShowToast(Hobnook::Core::Loc::Tr(policy.Message), ToastSeconds);
    // There is no room to go back to: the ordered exit would take a room owner to its lobby.
    // Leaving the gameplay scene stops the match networking.
    environment.ForgetRoomIntent();
    if (!environment.LoadMainMenu()) {
        Platform::Engine::Log::Warning("[MatchLeaveNotifier] the router refused the main menu load");
    }
}

// Shared end of the stopped and gave-up handlers, which may both fire for one lost link. The
// routed flag, also set when the room is lost, lets only the first through until the watch is
// disarmed or armed anew.
void MatchLeaveNotifier::RouteStrandedClientHome() {
    if (_routedThisMatch) {
        Platform::Engine::Log::Info("[MatchLeaveNotifier] stranded client already on its way home");
        return;
    }
    _routedThisMatch = true;
    ++_routeCount;
    IMatchLeaveEnvironment& environment = Environment();
    environment.ShowToast(Hobnook::Core::Loc::Tr(HostClosedKey), ToastSeconds);
    // With a shell running or a lobby still joined, the ordered exit is used; otherwise the main
    // menu is loaded directly.
    if (environment.IsProductShellActive() || environment.ProductLobbyInLobby()) {
        Platform::Engine::Log::Info("[MatchLeaveNotifier] stranded client: ordered match exit");
        environment.StartMatchExit();
    } else {
        Platform::Engine::Log::Info("[MatchLeaveNotifier] stranded client: back to the main menu");
        if (!environment.LoadMainMenu()) {
            Platform::Engine::Log::Warning("[MatchLeaveNotifier] the router refused the main menu load");
        }
    }
}

}  // namespace HN::UI::Screens
