#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"

#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/netcode/NetworkManager.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"

namespace HN::UI::Screens {

namespace Session = Hobnook::Net::Session;

void LiveMatchLeaveEnvironment::SetNetwork(Platform::Netcode::NetworkManager* network) {
    _network = network;
    _networkSet = network != nullptr;
}

Platform::Netcode::NetworkManager* LiveMatchLeaveEnvironment::Network() const {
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
    return Session::SessionOrchestrator::IsProductShellActive(Session::ProductLobbySession::Instance());
}

bool LiveMatchLeaveEnvironment::HasOrchestrator() const {
    return Session::SessionOrchestrator::Instance() != nullptr;
}

bool LiveMatchLeaveEnvironment::OrchestratorInRoom() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsInRoom() && orchestrator->Room() != nullptr;
}

bool LiveMatchLeaveEnvironment::OrchestratorIsLocalHost() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsLocalHost();
}

bool LiveMatchLeaveEnvironment::IsClientReconnecting() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsClientReconnecting();
}

std::vector<Hobnook::Net::Lobby::RosterMember> LiveMatchLeaveEnvironment::Roster() const {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    return orchestrator != nullptr ? orchestrator->Roster()
                                   : std::vector<Hobnook::Net::Lobby::RosterMember>{};
}

IMatchLeaveEnvironment::Signal* LiveMatchLeaveEnvironment::RoomUpdated() {
    const Session::SessionOrchestrator* orchestrator = Session::SessionOrchestrator::Instance();
    Session::RoomIntentCoordinator* room = orchestrator != nullptr ? orchestrator->Room() : nullptr;
    return room != nullptr ? &room->RoomUpdated : nullptr;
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
    return router != nullptr && router->TryLoadMainMenu();
}

bool LiveMatchLeaveEnvironment::IsExitInFlight() const {
    return Hobnook::Core::MatchExitService::IsExitInFlight();
}

void LiveMatchLeaveEnvironment::StartMatchExit() {
    Platform::Async::DetachedTask::Start("[MatchLeaveNotifier] match exit",
                                         Hobnook::Core::MatchExitService::RequestExitAsync());
}

void LiveMatchLeaveEnvironment::ShowToast(const std::string& text, float seconds) {
    // Utils::SpawnNotification would look the text up once more, and a
    // player's name inside it must never be read as a key.
    if (Hobnook::Core::IOverlayPresenter* presenter = Hobnook::Core::Utils::OverlayPresenter()) {
        presenter->EnqueueNotification(text, seconds);
    } else {
        Hobnook::Core::Utils::Log(std::string(Hobnook::Core::Utils::ToastLogPrefix) + text);
    }
}

}  // namespace HN::UI::Screens
