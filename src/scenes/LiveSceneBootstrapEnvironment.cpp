/*
 * Passes the bootstraps' requests on to the live singletons, which are looked up again on each
 * call, so a router, orchestrator or session that appears or goes between calls is noticed. When
 * one of these is missing, the answer is false, null or empty, or the request does nothing.
 * Bootstraps come in through Current(), which gives the installed environment if there is one and
 * the shared live one otherwise.
 */
#include "scenes/LiveSceneBootstrapEnvironment.h"

#include "core/Utils.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "shell/SceneRouter.h"
#include "telemetry/AdsFunnelContext.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

namespace {

using Net::Session::SessionOrchestrator;

// Borrowed, never deleted here. No lock guards it, so installing and using an environment belong
// on the same thread.
ISceneBootstrapEnvironment* g_installed = nullptr;

}  // namespace

LiveSceneBootstrapEnvironment& LiveSceneBootstrapEnvironment::Shared() {
    static LiveSceneBootstrapEnvironment shared;
    return shared;
}

void LiveSceneBootstrapEnvironment::Install(ISceneBootstrapEnvironment* environment) {
    g_installed = environment;
}

ISceneBootstrapEnvironment& LiveSceneBootstrapEnvironment::Current() {
    // The choice is made anew on each call. A reference taken before an Install still points at
    // the earlier environment.
    return g_installed != nullptr ? *g_installed : Shared();
}

bool LiveSceneBootstrapEnvironment::HasRouter() const {
    return SceneRouter::Instance() != nullptr;
}

bool LiveSceneBootstrapEnvironment::IsBuildScene(const std::string& scene) const {
    return SceneRouter::IsBuildScene(scene);
}

bool LiveSceneBootstrapEnvironment::TryLoad(const std::string& scene) {
    SceneRouter* router = SceneRouter::Instance();
    // False means either that there is no router or that the router turned the load down;
    // HasRouter tells the two apart.
    return router != nullptr && router->TryLoad(scene);
}

bool LiveSceneBootstrapEnvironment::TryLoadMainMenu() {
    SceneRouter* router = SceneRouter::Instance();
    return router != nullptr && router->TryLoadMainMenu();
}

std::string LiveSceneBootstrapEnvironment::SceneNameForLevel(int levelNumber) const {
    return SceneRouter::SceneNameForLevel(levelNumber);
}

bool LiveSceneBootstrapEnvironment::HasOrchestrator() const {
    return SessionOrchestrator::Instance() != nullptr;
}

void LiveSceneBootstrapEnvironment::SetLevelSceneLoader(std::function<void(int levelNumber)> loader) {
    if (SessionOrchestrator* orchestrator = SessionOrchestrator::Instance()) {
        // Takes the place of the loader set before. Without an orchestrator the loader is dropped,
        // not kept for later, so it has to be set again once one exists.
        orchestrator->LoadLevelScene = std::move(loader);
    }
}

Net::Session::RoomIntentCoordinator* LiveSceneBootstrapEnvironment::Room() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    // The pointer is borrowed from the orchestrator. Callers must test it, since null also covers
    // a missing orchestrator.
    return orchestrator != nullptr ? orchestrator->Room() : nullptr;
}

std::string LiveSceneBootstrapEnvironment::CurrentRoomCode() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    return orchestrator != nullptr ? orchestrator->CurrentRoomCode() : std::string();
}

bool LiveSceneBootstrapEnvironment::IsLocalReady() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsLocalReady();
}

bool LiveSceneBootstrapEnvironment::IsSingleplay() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsSingleplay();
}

std::vector<Net::Lobby::RosterMember> LiveSceneBootstrapEnvironment::Roster() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    if (orchestrator == nullptr) {
        return {};
    }
    // Outside a match the orchestrator's replicated roster is empty; the
    // room flow's own roster is the one the lobby shows then.
    std::vector<Net::Lobby::RosterMember> rows = orchestrator->Roster();
    // Only emptiness triggers the fallback: two replicated rows are returned even if the room
    // lists three. With no rows and no room the result stays empty.
    if (rows.empty() && orchestrator->Room() != nullptr) {
        rows = orchestrator->Room()->Roster();
    }
    return rows;
}

void LiveSceneBootstrapEnvironment::OnReenteredLobby() {
    if (SessionOrchestrator* orchestrator = SessionOrchestrator::Instance()) {
        orchestrator->OnReenteredLobby();
    }
}

bool LiveSceneBootstrapEnvironment::EnsureProductLobbySession() {
    return Net::Session::ProductLobbySession::Instance() != nullptr;
}

void LiveSceneBootstrapEnvironment::ConsumePendingDisconnectToast(
    const std::function<void(const std::string&)>& handler) {
    // Without a session the handler is not called, so a caller cannot count on it running.
    if (Net::Session::ProductLobbySession* session = Net::Session::ProductLobbySession::Instance()) {
        session->ConsumePendingDisconnectToast(handler);
    }
}

Platform::Engine::GameObject* LiveSceneBootstrapEnvironment::ShowMainMenu() {
    return HN::UI::UIManager::Instance().ShowMainMenu();
}

Platform::Engine::GameObject* LiveSceneBootstrapEnvironment::ShowScreenByName(const std::string& screen) {
    return HN::UI::UIManager::Instance().ShowScreenByName(screen);
}

void LiveSceneBootstrapEnvironment::ShowToast(const std::string& text, float seconds) {
    Utils::SpawnNotification(text, seconds);
}

void LiveSceneBootstrapEnvironment::NotifyAdsDestination(const std::string& destination) {
    Telemetry::AdsFunnelContext::TryNotifyDestination(destination);
}

}  // namespace Hobnook::Core
