/*
 * Answers the leave watcher's questions from the running game's services. Each call looks its
 * service up afresh, so one that appears, goes or is replaced between calls is noticed, and a
 * missing one gives false, null or an empty list. Two sources can describe the room: the
 * orchestrator's room flow and the product lobby session. Roster and RoomUpdated both prefer the
 * room flow and fall back to the lobby session. The signals are returned as pointers into their
 * owners, so they are valid only while those owners live.
 */
#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/DetachedTask.h"
#include "platform/netcode/NetworkManager.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"

namespace HN::UI::Screens {

namespace Session = Hobnook::Net::Session;

namespace {

// Being in a room is not enough, since the room object can still be absent; both are required
// before the orchestrator's roster is preferred.
bool HasRoomFlow(const Session::SessionOrchestrator* orchestrator) {
    return orchestrator != nullptr && orchestrator->IsInRoom() && orchestrator->Room() != nullptr;
}

// The room session's members as the watcher compares them. The match's join
// order comes from the begin hand-off, the host first; before a hand-off (or
// for one who joined after it) the lobby owner stands in as the host, so the
// host's leave still reads as the room closing.
std::vector<Hobnook::Net::Lobby::RosterMember> LobbyMembers(const Session::ProductLobbySession& session) {
    std::vector<Hobnook::Net::Lobby::RosterMember> members = session.BuildCommittedRoster();
    // A negative join order means none was assigned. One assigned order anywhere is enough to tell
    // that the hand-off took place.
    const bool handedOff =
        std::any_of(members.begin(), members.end(), [](const auto& member) { return member.JoinOrder >= 0; });
    const std::string owner = session.OwnerPuid().Value;
    // Numbering starts at the member count, which keeps these members off 0, the host's place.
    // With orders 0, 1 and none, the third member gets 3.
    std::int32_t next = static_cast<std::int32_t>(members.size());
    for (Hobnook::Net::Lobby::RosterMember& member : members) {
        if (member.JoinOrder >= 0) {
            continue;
        }
        // Before a hand-off the owner gets 0 and the others count up: of two members, the owner
        // has 0 and the guest 2. After one, even an owner without an order is numbered like any
        // late joiner, because the hand-off has already settled who the host is.
        member.JoinOrder = !handedOff && member.Uid == owner ? 0 : next++;
    }
    return members;
}

}  // namespace

void LiveMatchLeaveEnvironment::SetNetwork(Platform::Netcode::NetworkManager* network) {
    _network = network;
    // Kept apart from the handle so that a chosen manager that has since gone is not mistaken for
    // none chosen.
    _networkSet = network != nullptr;
}

Platform::Netcode::NetworkManager* LiveMatchLeaveEnvironment::Network() const {
    // Once a manager was chosen, the answer is that one or null, never another manager from the
    // scene. A null here makes the state event absent and IsServerStarted false.
    return _networkSet ? _network.Get() : Platform::Netcode::NetworkManager::First();
}

bool LiveMatchLeaveEnvironment::ProductLobbyInLobby() const {
    const Session::ProductLobbySession* session = Session::ProductLobbySession::Instance();
    return session != nullptr && session->IsInLobby();
}

bool LiveMatchLeaveEnvironment::ProductLobbyIsOwner() const {
    const Session::ProductLobbySession* session = Session::ProductLobbySession::Instance();
    return session != nullptr && session->ResolveIsOwner();
}

bool LiveMatchLeaveEnvironment::IsProductShellActive() const {
    // The session may be null here; the check itself is left to the orchestrator's static method,
    // which needs no orchestrator instance.
    return Session::SessionOrchestrator::IsProductShellActive(Session::ProductLobbySession::Instance());
}

IMatchLeaveEnvironment::CountSignal* LiveMatchLeaveEnvironment::LobbyMemberCountDecreased() {
    // The pointer leads into the session itself, so a subscriber has to let go of it before the
    // session is destroyed.
    Session::ProductLobbySession* session = Session::ProductLobbySession::Instance();
    return session != nullptr ? &session->MemberCountDecreased : nullptr;
}

void LiveMatchLeaveEnvironment::ForgetRoomIntent() {
    Session::LobbySessionIntent::ApplyProductLeaveState();
}

bool LiveMatchLeaveEnvironment::HasOrchestrator() const {
    return Session::SessionOrchestrator::Instance() != nullptr;
}

bool LiveMatchLeaveEnvironment::OrchestratorInRoom() const {
    return HasRoomFlow(Session::SessionOrchestrator::Instance());
}

bool LiveMatchLeaveEnvironment::OrchestratorIsLocalHost() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsLocalHost();
}

bool LiveMatchLeaveEnvironment::IsClientReconnecting() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsClientReconnecting();
}

// A room flow is this game's own room; without one the online match's room
// is the product lobby session, and its members are the roster.
std::vector<Hobnook::Net::Lobby::RosterMember> LiveMatchLeaveEnvironment::Roster() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    // The order matters: an orchestrator can exist without a room flow during an online match, and
    // its own roster must not hide the lobby's members.
    if (HasRoomFlow(orchestrator)) {
        return orchestrator->Roster();
    }
    const Session::ProductLobbySession* session = Session::ProductLobbySession::Instance();
    if (session != nullptr && session->IsInLobby()) {
        return LobbyMembers(*session);
    }
    // Neither kind of room is active, so this is whatever the orchestrator still lists, or nothing
    // without one.
    return orchestrator != nullptr ? orchestrator->Roster()
                                   : std::vector<Hobnook::Net::Lobby::RosterMember>{};
}

IMatchLeaveEnvironment::Signal* LiveMatchLeaveEnvironment::RoomUpdated() {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    Session::RoomIntentCoordinator* room = orchestrator != nullptr ? orchestrator->Room() : nullptr;
    if (room != nullptr) {
        return &room->RoomUpdated;
    }
    // MembersChanged stands in for the room flow's signal, so a watcher of an online match hears
    // about the same members that Roster takes from the lobby. The session need not be in a lobby
    // yet for its signal to be returned.
    Session::ProductLobbySession* session = Session::ProductLobbySession::Instance();
    return session != nullptr ? &session->MembersChanged : nullptr;
}

IMatchLeaveEnvironment::Signal* LiveMatchLeaveEnvironment::ClientReconnectGaveUp() {
    Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr ? &orchestrator->ClientReconnectGaveUp : nullptr;
}

IMatchLeaveEnvironment::ClientStateEvent* LiveMatchLeaveEnvironment::ClientConnectionStateChanged() {
    Platform::Netcode::NetworkManager* network = Network();
    return network != nullptr ? &network->OnClientConnectionState : nullptr;
}

bool LiveMatchLeaveEnvironment::IsServerStarted() const {
    const Platform::Netcode::NetworkManager* network = Network();
    return network != nullptr && network->IsServerStarted();
}

bool LiveMatchLeaveEnvironment::HasRouter() const {
    return Hobnook::Core::SceneRouter::Instance() != nullptr;
}

bool LiveMatchLeaveEnvironment::IsRouterLoading() const {
    const Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    return router != nullptr && router->IsLoading();
}

bool LiveMatchLeaveEnvironment::LoadMainMenu() {
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    // No router and a router that refuses both give false; a caller that must tell them apart asks
    // HasRouter first.
    return router != nullptr && router->TryLoadMainMenu();
}

bool LiveMatchLeaveEnvironment::IsExitInFlight() const {
    return Hobnook::Core::MatchExitService::IsExitInFlight();
}

void LiveMatchLeaveEnvironment::StartMatchExit() {
    // The exit runs on after this returns, so the caller learns of its progress only through
    // IsExitInFlight.
    Platform::Async::DetachedTask::Start("[MatchLeaveNotifier] match exit",
                                         Hobnook::Core::MatchExitService::RequestExitAsync());
}

void LiveMatchLeaveEnvironment::ShowToast(const std::string& text, float seconds) {
    // Utils::SpawnNotification would look the text up once more, and a
    // player's name inside it must never be read as a key.
    if (Hobnook::Core::IOverlayPresenter* presenter = Hobnook::Core::Utils::OverlayPresenter()) {
        // The presenter receives the finished sentence directly, together with its display time.
        presenter->EnqueueNotification(text, seconds);
    } else {
        // With no presenter the text still leaves a trace in the log, unchanged behind the toast
        // prefix; the duration has no use there.
        Hobnook::Core::Utils::Log(std::string(Hobnook::Core::Utils::ToastLogPrefix) + text);
    }
}

}  // namespace HN::UI::Screens
