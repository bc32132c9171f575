#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/levels/LevelCatalog.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Platform::Engine {
class Runtime;
class Scene;
}  // namespace Platform::Engine

namespace Hobnook::Core {

// The one place that changes scenes. Lives in "Boot" beside the app root and
// survives every load. Each load replaces the loaded scenes behind the
// full-screen wipe: cover, clear the UI, release the UI caches, load, then
// reveal once the new scene can be shown or a time-out passed. One load runs
// at a time and scenes missing from the build are refused. It also tells the
// session layer when a gameplay scene has loaded, resolves level numbers to
// scene names and can keep the wipe over "Lobby" until the rejoin decision.
// Main thread only.
class SceneRouter : public Platform::Engine::Component {
public:
    static constexpr float GameplayRevealTimeoutSeconds = 30.0f;
    static constexpr float SceneRevealTimeoutSeconds = 8.0f;
    static constexpr std::string_view FallbackLevelScene = "Level_1_1_1";

    // What the router calls above it; the composition root installs them
    // before "Boot" loads (each may stay unset).
    // Told that a gameplay scene's load starts, before the screen is cleared.
    using MatchSessionStartedHook = std::function<void()>;
    // The match barrier's exit route, registered while a router lives.
    using ExitHandler = std::function<Platform::Async::Task<void>(const std::string& reason)>;
    // Run on every gameplay scene load; mounts a pending replay playback
    // (and points the replay's exit at the match exit) when one is active.
    using ReplayMountHook = std::function<void()>;
    static void SetMatchSessionStartedHook(MatchSessionStartedHook hook);
    static void SetExitHandler(ExitHandler handler);
    static void SetReplayMountHook(ReplayMountHook hook);

    // The live router, or none.
    static SceneRouter* Instance();

    // The level catalog "Boot" gives the router; without one (or with one
    // lacking co-op levels) level numbers map to "Level_1_1_<n>".
    void SetLevelCatalog(std::optional<LevelCatalog> catalog);
    const LevelCatalog* GetLevelCatalog() const;

    // Starts a load unless one runs or the scene is not in the build (a
    // warning says which); true when it started.
    bool TryLoad(const std::string& sceneName);
    void Load(const std::string& sceneName) { (void)TryLoad(sceneName); }
    void LoadGame(const std::string& sceneName) { (void)TryLoad(sceneName); }
    void LoadTutorial(const std::string& sceneName) { (void)TryLoad(sceneName); }
    bool TryLoadGame(const std::string& sceneName) { return TryLoad(sceneName); }
    bool TryLoadResults();
    void LoadResults() { (void)TryLoadResults(); }
    bool TryLoadLobby();
    void LoadLobby() { (void)TryLoadLobby(); }
    // Leaves the orchestrator's room (when there is an orchestrator) first.
    bool TryLoadMainMenu();
    void LoadMainMenu() { (void)TryLoadMainMenu(); }
    // The selected level's scene; "Level_1_1_1" when that one is not in the build.
    bool TryLoadSelectedGame();
    void LoadSelectedGame() { (void)TryLoadSelectedGame(); }

    // Between the start of a load routine and the end of its scene load (the
    // reveal may still run on the wipe).
    bool IsLoading() const { return _loading; }

    // In the build: loadable by name, or the file name of a build scene.
    static bool IsBuildScene(std::string_view sceneName);
    // The n-th (from 1) co-op level's scene by the router's catalog, else "Level_1_1_<n>".
    static std::string SceneNameForLevel(int levelNumber);
    // How many level numbers from 1 on map to loadable scenes (bounded by the
    // catalog's co-op count when the router has a catalog with co-op levels).
    static int PlayableLevelCount();

    // The next non-gameplay load consumes the hold; a "Lobby" load keeps the
    // wipe closed until NotifyLobbyRouteResolved or its time-out.
    static void HoldNextLobbyRevealUntilRouted();
    // Drops a hold no load consumed (the lobby load it was for was refused).
    static void ReleaseLobbyRevealHold();
    static void NotifyLobbyRouteResolved(std::string_view reason);
    static bool IsLobbyRevealHeld();
    static bool IsLobbyRouteResolved();

    static bool IsGameplayScene(std::string_view sceneName);
    // The round's countdown has begun, or without a round controller some
    // player controller exists.
    static bool IsGameplayPresentable();

    // The scene-loaded hook, run for every scene the runtime loads (also
    // those the router did not start).
    static void OnSceneLoaded(Platform::Engine::Scene& scene);

    // Between tests: hooks unset, hold cleared.
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Engine::Routine LoadRoutine(std::string sceneName);

    std::optional<LevelCatalog> _levelCatalog;
    bool _loading = false;
    bool _registered = false;
    std::uint64_t _sceneLoadedSubscription = 0;
    std::uint64_t _exitHandlerId = 0;
    Platform::Engine::Runtime* _subscribedRuntime = nullptr;
};

}  // namespace Hobnook::Core
