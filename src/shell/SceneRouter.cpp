/*
 * Changes scenes through one coroutine and reacts to the scene loads the runtime reports. The
 * TryLoad variants end in TryLoad, which refuses or starts LoadRoutine; that covers the screen,
 * loads, and hands the wipe a condition to poll before it opens. The hooks and the lobby hold sit
 * in process-wide statics, so they can be set before a router exists and outlast it, while the
 * loading flag and the catalog belong to the router. Awake and OnDestroy pair up the runtime
 * subscription and the exit route, and OnSceneLoaded connects the match and mounts replays.
 */
#include "shell/SceneRouter.h"

#include <exception>
#include <string>
#include <utility>

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/levels/LevelSceneRules.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/player/PlayerController.h"
#include "net/session/MatchBarrierExitCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "save/GameSceneClassifier.h"
#include "shell/SceneRouteRules.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

using Platform::Engine::Log;
using Platform::Engine::Runtime;

namespace {

struct RouterStatics {
    SceneRouter* instance = nullptr;
    SceneRouter::MatchSessionStartedHook matchSessionStarted;
    SceneRouter::ExitHandler exitHandler;
    SceneRouter::ReplayMountHook replayMount;
    bool holdLobbyReveal = false;
    // Stays true once the route is resolved, until HoldNextLobbyRevealUntilRouted or ResetStatics
    // clears it.
    bool lobbyRouteResolved = false;
};

RouterStatics& Statics() {
    static RouterStatics statics;
    return statics;
}

// Puts the router's loading flag down however the load routine ends (a stop or
// an exception included), so one failed load never blocks every later one.
class LoadingFlag {
public:
    explicit LoadingFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~LoadingFlag() { _flag = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    void Lower() { _flag = false; }

private:
    bool& _flag;
};

// Runs one step of the scene-loaded hook; a failing step is logged and the
// later steps still run.
template <typename Step>
void RunHookStep(const char* what, Step&& step) {
    // Catches only what the step throws before it returns; work a step leaves running has to deal
    // with its own failures.
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string("[SceneRouter] ") + what + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("[SceneRouter] ") + what + " failed with an unknown exception");
    }
}

bool IsLoadableByName(const std::string& sceneName) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr && runtime->IsSceneRegistered(sceneName);
}

}  // namespace

void SceneRouter::SetMatchSessionStartedHook(MatchSessionStartedHook hook) {
    Statics().matchSessionStarted = std::move(hook);
}

void SceneRouter::SetExitHandler(ExitHandler handler) {
    Statics().exitHandler = std::move(handler);
    SceneRouter* live = Statics().instance;
    if (live == nullptr) {
        return;
    }
    auto& coordinator = Net::Session::MatchBarrierExitCoordinator::Instance();
    // The old registration goes first, so replacing a handler does not leave two routes; id 0
    // means that none is registered. An empty handler just removes the route.
    if (live->_exitHandlerId != 0) {
        coordinator.Unregister(live->_exitHandlerId);
        live->_exitHandlerId = 0;
    }
    if (Statics().exitHandler) {
        live->_exitHandlerId = coordinator.Register(Statics().exitHandler);
    }
}

void SceneRouter::SetReplayMountHook(ReplayMountHook hook) {
    Statics().replayMount = std::move(hook);
}

SceneRouter* SceneRouter::Instance() {
    return Statics().instance;
}

// Leaves the instance pointer alone, because a live router clears it in OnDestroy.
void SceneRouter::ResetStatics() {
    RouterStatics& statics = Statics();
    statics.matchSessionStarted = nullptr;
    statics.exitHandler = nullptr;
    statics.replayMount = nullptr;
    statics.holdLobbyReveal = false;
    statics.lobbyRouteResolved = false;
}

void SceneRouter::Awake() {
    RouterStatics& statics = Statics();
    // The early return leaves _registered false, so the duplicate's OnDestroy skips the clean-up
    // and cannot disturb the first router.
    if (statics.instance != nullptr && statics.instance != this) {
        Log::Warning("[SceneRouter] A router already runs; the second one removes itself.");
        if (Runtime* runtime = Runtime::Current()) {
            runtime->Destroy(this);
        }
        return;
    }
    statics.instance = this;
    _registered = true;
    Runtime* runtime = Runtime::Current();
    if (runtime != nullptr) {
        runtime->DontDestroyOnLoad(&GetGameObject());
        _sceneLoadedSubscription =
            runtime->SceneLoaded.Subscribe([](Platform::Engine::Scene& scene) { SceneRouter::OnSceneLoaded(scene); });
        _subscribedRuntime = runtime;
    }
    if (statics.exitHandler) {
        _exitHandlerId = Net::Session::MatchBarrierExitCoordinator::Instance().Register(statics.exitHandler);
    }
}

void SceneRouter::OnDestroy() {
    if (!_registered) {
        return;
    }
    _registered = false;
    if (_exitHandlerId != 0) {
        Net::Session::MatchBarrierExitCoordinator::Instance().Unregister(_exitHandlerId);
        _exitHandlerId = 0;
    }
    // The pointer is compared before it is used: a runtime that is no longer current may be gone,
    // and its subscription with it.
    if (_subscribedRuntime != nullptr && _subscribedRuntime == Runtime::Current()) {
        _subscribedRuntime->SceneLoaded.Unsubscribe(_sceneLoadedSubscription);
    }
    _subscribedRuntime = nullptr;
    _sceneLoadedSubscription = 0;
    if (Statics().instance == this) {
        Statics().instance = nullptr;
    }
}

void SceneRouter::SetLevelCatalog(std::optional<LevelCatalog> catalog) {
    _levelCatalog = std::move(catalog);
}

// Points into the router's own catalog, so do not keep it beyond a SetLevelCatalog call or the
// router's life.
const LevelCatalog* SceneRouter::GetLevelCatalog() const {
    return _levelCatalog ? &*_levelCatalog : nullptr;
}

// Both refusals come before the routine starts, so a refused load neither closes the wipe nor
// raises the flag.
bool SceneRouter::TryLoad(const std::string& sceneName) {
    if (_loading) {
        Log::Warning("[SceneRouter] Ignored load '" + sceneName + "' \u2014 a scene load is already in progress.");
        return false;
    }
    if (!IsBuildScene(sceneName)) {
        Log::Warning("[SceneRouter] Scene '" + sceneName +
                     "' is not in Build Settings yet (added in a later phase). No-op.");
        return false;
    }
    StartRoutine(LoadRoutine(sceneName));
    return true;
}

bool SceneRouter::TryLoadResults() {
    return TryLoad(std::string(SceneRouteRules::ResultsScene));
}

bool SceneRouter::TryLoadLobby() {
    return TryLoad(std::string(SceneRouteRules::LobbyScene));
}

bool SceneRouter::TryLoadMainMenu() {
    if (Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance()) {
        // Runs before TryLoad decides, so the room is left even if the load is then refused.
        orchestrator->LeaveRoom();
    }
    return TryLoad(std::string(SceneRouteRules::MainMenuScene));
}

bool SceneRouter::TryLoadSelectedGame() {
    std::string sceneName = LevelSession::ResolveSceneName();
    if (!IsBuildScene(sceneName)) {
        Log::Warning("[SceneRouter] Selected scene '" + sceneName + "' (levelId=" + LevelSession::SelectedLevelId +
                     ") not in Build Settings \u2014 falling back to '" + std::string(FallbackLevelScene) + "'.");
        // TryLoad checks the fallback as well, so a build without it still gives a warning and
        // false.
        sceneName = std::string(FallbackLevelScene);
    }
    return TryLoad(sceneName);
}

// Takes the name by value, because the coroutine outlives the caller's string. The flag is raised
// before the first wait, which lets TryLoad turn away a second call straight away.
Platform::Engine::Routine SceneRouter::LoadRoutine(std::string sceneName) {
    LoadingFlag loading(_loading);
    const bool gameplay = IsGameplayScene(sceneName);

    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    co_await wipe.CoverRoutine();

    // A failing step must not stop the load, or the wipe would stay closed for good.
    if (gameplay) {
        if (Statics().matchSessionStarted) {
            RunHookStep("match session notice", [] { Statics().matchSessionStarted(); });
        }
        // Existing may give null; a load must not create a UI manager just to clear it.
        if (::HN::UI::UIManager* ui = ::HN::UI::UIManager::Existing()) {
            RunHookStep("ClearScreen", [ui] { ui->ClearScreen(); });
        }
    }
    RunHookStep("UI cache release", [] { ::HN::UI::HNUIMemory::ReleaseCacheReferences(); });

    Runtime* runtime = Runtime::Current();
    std::shared_ptr<Platform::Engine::SceneLoadOperation> operation =
        runtime != nullptr ? runtime->LoadSceneAsync(sceneName) : nullptr;
    // Carries on to the reveal instead of returning, since the wipe is closed by now and has to be
    // opened again.
    if (operation == nullptr) {
        Log::Error("[SceneRouter] Load of '" + sceneName + "' could not start; revealing the current scene.");
    } else {
        while (!operation->IsDone()) {
            co_await Platform::Engine::NextFrame{};
        }
    }
    // From here a new load may start. Nothing below waits, which matters: the flag's destructor
    // lowers it again at the end, and after another co_await that could clear the flag of a load
    // started meanwhile.
    loading.Lower();

    // Reads the hold before the lines below drop it; the other way round a held lobby would open
    // at once. A gameplay load leaves the hold for the next shell load.
    const SceneRouteRules::RevealPlan plan =
        SceneRouteRules::PlanReveal(sceneName, Statics().holdLobbyReveal);
    if (!gameplay) {
        Statics().holdLobbyReveal = false;
    }
    // The conditions capture nothing and read shared state on each poll, so they stay valid after
    // this coroutine has ended.
    SceneTransitionOverlay::ReadyCondition ready;
    switch (plan.wait) {
    case SceneRouteRules::RevealWait::GameplayPresentable:
        ready = [] { return SceneRouter::IsGameplayPresentable(); };
        break;
    case SceneRouteRules::RevealWait::LobbyRouteResolved:
        Log::Info("[SceneRouter] holding lobby reveal until rejoin route resolves");
        ready = [] { return SceneRouter::IsLobbyRouteResolved(); };
        break;
    case SceneRouteRules::RevealWait::Nothing:
        ready = [] { return true; };
        break;
    }
    // With no new scene to wait for, the old one is shown at once; a level's plan could otherwise
    // hold the wipe for up to 30 s.
    if (operation == nullptr) {
        ready = [] { return true; };
    }
    SceneTransitionOverlay::Ensure().RevealWhenReady(std::move(ready), plan.timeoutSeconds);
}

bool SceneRouter::IsBuildScene(std::string_view sceneName) {
    if (sceneName.empty()) {
        return false;
    }
    const std::string name(sceneName);
    // Tries the registered name first, then the file names: "Boot" also matches an entry such as
    // "Assets/Scenes/Boot.unity".
    if (IsLoadableByName(name)) {
        return true;
    }
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return false;
    }
    return SceneRouteRules::IsInBuildList(sceneName, runtime->RegisteredScenes());
}

// Without a router the catalog is null, which selects the numbered names: 3 gives "Level_1_1_3".
std::string SceneRouter::SceneNameForLevel(int levelNumber) {
    const SceneRouter* router = Instance();
    return SceneRouteRules::SceneNameForLevel(levelNumber, router != nullptr ? router->GetLevelCatalog() : nullptr);
}

int SceneRouter::PlayableLevelCount() {
    const SceneRouter* router = Instance();
    const LevelCatalog* catalog = router != nullptr ? router->GetLevelCatalog() : nullptr;
    return SceneRouteRules::PlayableLevelCount(catalog, [](std::string_view scene) { return IsBuildScene(scene); });
}

void SceneRouter::HoldNextLobbyRevealUntilRouted() {
    Statics().holdLobbyReveal = true;
    // Forgets an earlier lobby visit's answer, which would otherwise satisfy the new wait
    // immediately.
    Statics().lobbyRouteResolved = false;
}

void SceneRouter::ReleaseLobbyRevealHold() {
    Statics().holdLobbyReveal = false;
}

void SceneRouter::NotifyLobbyRouteResolved(std::string_view reason) {
    if (Statics().lobbyRouteResolved) {
        return;
    }
    Log::Info("[SceneRouter] lobby route resolved: " + std::string(reason));
    Statics().lobbyRouteResolved = true;
}

bool SceneRouter::IsLobbyRevealHeld() {
    return Statics().holdLobbyReveal;
}

bool SceneRouter::IsLobbyRouteResolved() {
    return Statics().lobbyRouteResolved;
}

bool SceneRouter::IsGameplayScene(std::string_view sceneName) {
    return SceneRouteRules::IsGameplayScene(sceneName);
}

bool SceneRouter::IsGameplayPresentable() {
    // A round controller alone decides when there is one: players already present do not open the
    // wipe while its countdown is negative.
    if (Gameplay::Kitchen::RoundController* round = Gameplay::Kitchen::RoundController::Instance()) {
        return SceneRouteRules::IsCountdownPresentable(round->CountdownSecondsLeft.Value());
    }
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr && !runtime->ComponentsOfType<Gameplay::Player::PlayerController>().empty();
}

void SceneRouter::OnSceneLoaded(Platform::Engine::Scene& scene) {
    // GameSceneClassifier decides here while LoadRoutine goes by SceneRouteRules, so a new kind of
    // scene name has to suit both.
    if (!Save::GameSceneClassifier::IsGameSceneName(scene.Name())) {
        return;
    }
    if (Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance()) {
        // The connection is ensured before the match is marked as loaded. MarkMatchLoaded runs on
        // as a detached task, so this hook does not wait for it.
        RunHookStep("EnsureMatchConnectionForScene", [orchestrator] { orchestrator->EnsureMatchConnectionForScene(); });
        RunHookStep("MarkMatchLoaded", [orchestrator] {
            Platform::Async::DetachedTask::Start("[SceneRouter] MarkMatchLoaded", orchestrator->MarkMatchLoaded());
        });
    }
    if (::HN::UI::UIManager* ui = ::HN::UI::UIManager::Existing()) {
        RunHookStep("ClearShellUI", [ui] { ui->ClearShellUI(); });
    }
    if (Statics().replayMount) {
        RunHookStep("replay mount", [] { Statics().replayMount(); });
    }
}

}  // namespace Hobnook::Core
