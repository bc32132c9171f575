/*
 * Routes the player between the user-map catalog, the map editor and the main menu. A request that
 * can be served in the current scene acts at once; one that needs the main menu sets a static
 * flag, asks for that scene, and is picked up later by a consume call that clears the flag. The
 * flags are static, so they survive the scene change. The editor and its HUD start through two
 * stored callbacks, and a launcher has to be installed before an editor request can succeed.
 */
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

#include <exception>
#include <string>

#include "gameplay/maps/MapFlowSession.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "save/GameSceneClassifier.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Gameplay::Maps::MapFlowSession;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

// A missing runtime or active scene counts as not being in gameplay, so the editor is then
// launched in place.
bool InGameplayScene() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const Platform::Engine::Scene* active = runtime != nullptr ? runtime->ActiveScene() : nullptr;
    return active != nullptr && Hobnook::Save::GameSceneClassifier::IsGameSceneName(active->Name());
}

// Reading and clearing together makes a request one-shot: a second consume gets false until the
// flag is set again.
bool TakeFlag(bool& flag) {
    const bool was = flag;
    flag = false;
    return was;
}

void DestroyIfPresent(GameObject* object) {
    if (object != nullptr) {
        Platform::Engine::Object::Destroy(object);
    }
}

}  // namespace

void MapEditorNavigation::SetEditorLauncher(EditorLauncher launcher) { _launcher = std::move(launcher); }

void MapEditorNavigation::SetHudAttach(HudAttach attach) { _hudAttach = std::move(attach); }

bool MapEditorNavigation::HasEditorLauncher() { return static_cast<bool>(_launcher); }

void MapEditorNavigation::OpenCreateMapList() {
    UIManager& manager = UIManager::Instance();
    Platform::UI::Canvas::RectTransform* parent = manager.ScreenRoot();
    if (parent == nullptr) {
        Log::Warning("[MapEditorNavigation] No screen root; the map catalog cannot open");
        return;
    }
    manager.ShowScreen(CreateMapListScreen::Build(*parent));
}

void MapEditorNavigation::OpenMapEditor() {
    if (InGameplayScene()) {
        OpenMapEditorThroughMainMenu();
        return;
    }
    // Launching here also drops a request still pending, so a later menu start does not open the
    // editor again.
    PendingOpenEditor = false;
    LaunchEditorHere();
}

void MapEditorNavigation::OpenMapEditorThroughMainMenu() {
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    // While another load is running the request is dropped and no flag is left behind.
    if (router == nullptr || router->IsLoading()) {
        return;
    }
    // Raised before the load is asked for, so the menu scene finds it however soon it starts. A
    // refused load takes it back, or some later visit to the menu would open the editor.
    PendingOpenEditor = true;
    if (!router->TryLoadMainMenu()) {
        PendingOpenEditor = false;
        return;
    }
    // Sessions are stopped and the screen cleared only once the load is accepted, so a refusal
    // leaves the running game as it was.
    if (Hobnook::Net::Session::SessionOrchestrator* orchestrator =
            Hobnook::Net::Session::SessionOrchestrator::Instance()) {
        orchestrator->StopAll();
    }
    if (UIManager* manager = UIManager::Existing()) {
        manager->ClearScreen();
    }
}

void MapEditorNavigation::LaunchEditorHere() {
    if (!_launcher) {
        Log::Warning(NoLauncherWarning);
        return;
    }
    // The editor starts before the screen goes: a launch that fails leaves
    // the player on the screen they were on, not on nothing.
    GameObject* host = nullptr;
    try {
        host = _launcher();
    } catch (const std::exception& error) {
        Log::Warning(std::string(LauncherFailedWarning) + error.what());
        return;
    }
    if (host == nullptr) {
        Log::Warning(std::string(LauncherFailedWarning) + "no editor host");
        return;
    }
    if (UIManager* manager = UIManager::Existing()) {
        manager->ShowScreen(nullptr);
    }
    if (_hudAttach) {
        _hudAttach(*host);
    }
}

void MapEditorNavigation::LeaveEditorForCatalog(GameObject* editorHost, GameObject* editorHud) {
    MapFlowSession::ClearEditorSession();
    MapFlowSession::ClearReturnEditor();
    // Set before either way out below, so both the override and the menu load find the catalog
    // request waiting.
    PendingOpenCreateMapList = true;
    DestroyIfPresent(editorHud);
    DestroyIfPresent(editorHost);
    if (MainMenuNavigationOverride) {
        MainMenuNavigationOverride();
        return;
    }
    if (Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance()) {
        router->LoadMainMenu();
    }
}

bool MapEditorNavigation::ConsumePendingOpenCreateMapList() { return TakeFlag(PendingOpenCreateMapList); }

bool MapEditorNavigation::ConsumePendingOpenEditor() { return TakeFlag(PendingOpenEditor); }

void MapEditorNavigation::ResetStatics() {
    PendingOpenCreateMapList = false;
    PendingOpenEditor = false;
    MainMenuNavigationOverride = nullptr;
    // Without a clock of its own, UtcNowSeconds goes back to the system clock.
    _utcClock = nullptr;
}

}  // namespace HN::UI::Screens
