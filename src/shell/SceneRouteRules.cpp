/*
 * Answers the scene router's questions from the arguments alone and keeps no state. The gameplay
 * test decides which wait a reveal gets, and the level count probes the same names that the
 * level-to-scene rule produces, so the two cannot disagree.
 */
#include "shell/SceneRouteRules.h"

#include <array>
#include <climits>

#include "gameplay/levels/LevelCatalog.h"
#include "gameplay/levels/LevelSceneRules.h"

namespace Hobnook::Core {

bool SceneRouteRules::IsGameplayScene(std::string_view sceneName) {
    if (sceneName.empty()) {
        return false;
    }
    if (sceneName == TutorialScene || sceneName == UserMapScene) {
        return true;
    }
    // A name missing from this list counts as gameplay, so a new shell scene must be added here or
    // its reveal would wait for gameplay with the 30 s limit.
    constexpr std::array<std::string_view, 5> ShellScenes = {BootScene, MainMenuScene, LobbyScene, ResultsScene,
                                                             MapEditorScene};
    for (std::string_view shell : ShellScenes) {
        if (sceneName == shell) {
            return false;
        }
    }
    return true;
}

SceneRouteRules::RevealPlan SceneRouteRules::PlanReveal(std::string_view sceneName, bool lobbyRevealHeld) {
    if (IsGameplayScene(sceneName)) {
        return {RevealWait::GameplayPresentable, GameplayRevealTimeoutSeconds};
    }
    if (lobbyRevealHeld && sceneName == LobbyScene) {
        return {RevealWait::LobbyRouteResolved, SceneRevealTimeoutSeconds};
    }
    return {RevealWait::Nothing, SceneRevealTimeoutSeconds};
}

bool SceneRouteRules::IsCountdownPresentable(float countdownSecondsLeft) {
    return countdownSecondsLeft >= 0.0f;
}

bool SceneRouteRules::IsInBuildList(std::string_view sceneName, const std::vector<std::string>& buildScenes) {
    if (sceneName.empty()) {
        return false;
    }
    for (const std::string& entry : buildScenes) {
        if (LevelSceneRules::SceneNameFromPath(entry) == sceneName) {
            return true;
        }
    }
    return false;
}

std::string SceneRouteRules::SceneNameForLevel(int levelNumber, const LevelCatalog* catalog) {
    // The size check keeps the index in range: level 3 reads entry 2 and needs at least three
    // entries. With fewer, or with an empty id or path in that entry, the name becomes
    // "Level_1_1_3".
    if (catalog != nullptr && levelNumber > 0 && catalog->coopLevels &&
        static_cast<int>(catalog->coopLevels->size()) >= levelNumber) {
        const LevelDefinition& definition = (*catalog->coopLevels)[static_cast<std::size_t>(levelNumber - 1)];
        if (!definition.levelId.empty() && !definition.builtScenePath.empty()) {
            return LevelSceneRules::SceneNameFromPath(definition.builtScenePath);
        }
    }
    return std::string(LevelScenePrefix) + std::to_string(levelNumber);
}

int SceneRouteRules::PlayableLevelCount(const LevelCatalog* catalog,
                                        const std::function<bool(std::string_view)>& isLoadable) {
    int bound = INT_MAX;
    if (catalog != nullptr && catalog->coopLevels && !catalog->coopLevels->empty()) {
        bound = static_cast<int>(catalog->coopLevels->size());
    }
    int count = 0;
    // Stops at the first gap: if levels 1, 2 and 4 are loadable, the count is 2. An empty
    // isLoadable gives 0.
    while (count < bound && isLoadable && isLoadable(SceneNameForLevel(count + 1, catalog))) {
        ++count;
    }
    return count;
}

}  // namespace Hobnook::Core
