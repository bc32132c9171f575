/*
 * Pins the pure decisions behind scene changes: which names count as gameplay, what a reveal waits
 * for, which names are in the build, and how level numbers turn into scene names. Each test calls
 * static functions with plain values, a catalog pointer or a lambda, so no runtime or router is
 * needed. Level numbering and the playable count belong together, since the count goes through the
 * scenes of level 1, 2 and so on until one cannot be loaded or the catalog ends.
 */
#include "shell/SceneRouteRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameplay/levels/LevelCatalog.h"

namespace Hobnook::Core {
namespace {

TEST(SceneRouteRules, GameplayScenesAreEverythingButTheShellScenes) {
    struct Case {
        const char* scene;
        bool gameplay;
    };
    // Names match exactly and unknown ones count as gameplay: "mainmenu" in lower case is no shell
    // scene. The empty name does not count as gameplay either.
    for (const Case& c : {Case{"", false}, Case{"Boot", false}, Case{"MainMenu", false}, Case{"Lobby", false},
                          Case{"Results", false}, Case{"MapEditor", false}, Case{"LevelTutorial", true},
                          Case{"KitchenGym", true}, Case{"Level_1_1_4", true}, Case{"Pvp_Arena", true},
                          Case{"Level_SaiGon", true}, Case{"mainmenu", true}}) {
        EXPECT_EQ(SceneRouteRules::IsGameplayScene(c.scene), c.gameplay) << c.scene;
    }
}

TEST(SceneRouteRules, RevealPlans) {
    using Wait = SceneRouteRules::RevealWait;
    struct Case {
        const char* scene;
        bool held;
        Wait wait;
        float timeout;
    };
    // A hold changes the outcome for "Lobby" alone; a held level still waits up to 30 s for its
    // countdown, and a held "MainMenu" waits for nothing.
    for (const Case& c : {Case{"Level_1_1_1", false, Wait::GameplayPresentable, 30.0f},
                          Case{"Level_1_1_1", true, Wait::GameplayPresentable, 30.0f},
                          Case{"Lobby", true, Wait::LobbyRouteResolved, 8.0f},
                          Case{"Lobby", false, Wait::Nothing, 8.0f}, Case{"MainMenu", true, Wait::Nothing, 8.0f},
                          Case{"Results", false, Wait::Nothing, 8.0f}}) {
        const SceneRouteRules::RevealPlan plan = SceneRouteRules::PlanReveal(c.scene, c.held);
        EXPECT_EQ(plan.wait, c.wait) << c.scene << " held " << c.held;
        EXPECT_EQ(plan.timeoutSeconds, c.timeout) << c.scene;
    }
}

TEST(SceneRouteRules, CountdownIsPresentableFromZero) {
    EXPECT_FALSE(SceneRouteRules::IsCountdownPresentable(-1.0f));
    EXPECT_FALSE(SceneRouteRules::IsCountdownPresentable(-0.01f));
    EXPECT_TRUE(SceneRouteRules::IsCountdownPresentable(0.0f));
    EXPECT_TRUE(SceneRouteRules::IsCountdownPresentable(3.5f));
}

TEST(SceneRouteRules, BuildListMatchesFileNamesWithoutFolderOrExtension) {
    const std::vector<std::string> build{"Assets/Scenes/Boot.unity", "Scenes/Lobby.scene", "MainMenu"};
    EXPECT_TRUE(SceneRouteRules::IsInBuildList("Boot", build));
    EXPECT_TRUE(SceneRouteRules::IsInBuildList("Lobby", build));
    EXPECT_TRUE(SceneRouteRules::IsInBuildList("MainMenu", build));
    EXPECT_FALSE(SceneRouteRules::IsInBuildList("Results", build));
    EXPECT_FALSE(SceneRouteRules::IsInBuildList("", build));
    // A folder name from a path must not pass for a scene.
    EXPECT_FALSE(SceneRouteRules::IsInBuildList("Scenes", build));
}

TEST(SceneRouteRules, LevelNumbersWithAndWithoutCatalog) {
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(3, nullptr), "Level_1_1_3");
    LevelCatalog catalog;
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(1, &catalog), "Level_1_1_1") << "no co-op list";
    // Numbers count from 1, so 3 picks the third entry and takes its file name, "Level_River".
    // Entry 2 has an empty id and counts as missing despite its path, while 0 and 9 lie outside
    // the list.
    catalog.coopLevels = std::vector<LevelDefinition>{
        {"level_1_1_1", "Assets/Scenes/Level_1_1_1.unity"}, {"", "Assets/Scenes/Ghost.unity"},
        {"level_river", "Assets/Scenes/Levels/Level_River.unity"}};
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(3, &catalog), "Level_River");
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(2, &catalog), "Level_1_1_2") << "a missing definition";
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(0, &catalog), "Level_1_1_0");
    EXPECT_EQ(SceneRouteRules::SceneNameForLevel(9, &catalog), "Level_1_1_9");
}

TEST(SceneRouteRules, PlayableCountStopsAtTheFirstMissingSceneOrTheCatalogBound) {
    const std::set<std::string> loadable{"Level_1_1_1", "Level_1_1_2", "Level_1_1_3", "Level_River"};
    auto isLoadable = [&](std::string_view scene) { return loadable.count(std::string(scene)) != 0; };
    EXPECT_EQ(SceneRouteRules::PlayableLevelCount(nullptr, isLoadable), 3);
    LevelCatalog catalog;
    // Empty paths fall back to the numbered names. Both load, and the list's length of 2 then
    // stops the count although "Level_1_1_3" would load too.
    catalog.coopLevels = std::vector<LevelDefinition>{{"level_1_1_1", ""}, {"level_1_1_2", ""}};
    EXPECT_EQ(SceneRouteRules::PlayableLevelCount(&catalog, isLoadable), 2);
    catalog.coopLevels = std::vector<LevelDefinition>{};
    EXPECT_EQ(SceneRouteRules::PlayableLevelCount(&catalog, isLoadable), 3) << "an empty list bounds nothing";
    catalog.coopLevels = std::vector<LevelDefinition>{{"level_river", "Level_River.unity"}, {"level_x", "X.unity"}};
    EXPECT_EQ(SceneRouteRules::PlayableLevelCount(&catalog, isLoadable), 1);
    EXPECT_EQ(SceneRouteRules::PlayableLevelCount(nullptr, [](std::string_view) { return false; }), 0);
}

}  // namespace
}  // namespace Hobnook::Core
