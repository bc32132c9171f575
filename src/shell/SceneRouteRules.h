#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Core {

struct LevelCatalog;

// The scene router's decisions, on plain inputs: which scenes count as
// gameplay, what a reveal waits for, whether a name is in the build, and the
// level-number-to-scene rule.
class SceneRouteRules {
public:
    static constexpr std::string_view BootScene = "Boot";
    static constexpr std::string_view MainMenuScene = "MainMenu";
    static constexpr std::string_view LobbyScene = "Lobby";
    static constexpr std::string_view ResultsScene = "Results";
    static constexpr std::string_view MapEditorScene = "MapEditor";
    static constexpr std::string_view TutorialScene = "LevelTutorial";
    static constexpr std::string_view UserMapScene = "KitchenGym";
    static constexpr std::string_view LevelScenePrefix = "Level_1_1_";
    static constexpr float GameplayRevealTimeoutSeconds = 30.0f;
    static constexpr float SceneRevealTimeoutSeconds = 8.0f;

    // Empty is not; the shell's own scenes ("Boot", "MainMenu", "Lobby",
    // "Results", "MapEditor") are not; every other name is.
    static bool IsGameplayScene(std::string_view sceneName);

    enum class RevealWait { Nothing, GameplayPresentable, LobbyRouteResolved };
    struct RevealPlan {
        RevealWait wait = RevealWait::Nothing;
        float timeoutSeconds = SceneRevealTimeoutSeconds;
    };
    // After the scene load: a gameplay scene waits until presentable (30 s);
    // "Lobby" under a held reveal waits for the lobby route (8 s); anything
    // else reveals at once (8 s). Every non-gameplay load consumes the hold.
    static RevealPlan PlanReveal(std::string_view sceneName, bool lobbyRevealHeld);

    // The round's replicated countdown has begun (a value of 0 or more).
    static bool IsCountdownPresentable(float countdownSecondsLeft);

    // Whether some build entry ("Scenes/Lobby.scene" or "Lobby") has this
    // file name without folder and extension.
    static bool IsInBuildList(std::string_view sceneName, const std::vector<std::string>& buildScenes);

    // The n-th (from 1) co-op level's built scene when the catalog has it with
    // a non-empty path; otherwise "Level_1_1_<n>".
    static std::string SceneNameForLevel(int levelNumber, const LevelCatalog* catalog);

    // Counts level numbers from 1 while their scene is loadable, up to the
    // catalog's co-op count when it has co-op levels (else without bound).
    static int PlayableLevelCount(const LevelCatalog* catalog, const std::function<bool(std::string_view)>& isLoadable);
};

}  // namespace Hobnook::Core
