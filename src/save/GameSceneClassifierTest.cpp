/*
 * Runs a table of scene names through IsGameSceneName, bare or with path parts in front. The rows
 * fix three rules: a name counts whole or by its prefix, letter case matters, and the text after
 * the last slash or backslash decides unless it is empty.
 */
#include "save/GameSceneClassifier.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(GameSceneClassifier, GameplayScenesByNameOrPrefix) {
    struct Case {
        const char* scene;
        bool game;
    };
    // "Level_1/Lobby" is false because its last segment is Lobby, while "Level_1/" has nothing
    // after the slash and so matches as a whole.
    const Case cases[] = {
        {"", false},
        {"KitchenGym", true},
        {"LevelTutorial", true},
        {"Game", true},
        {"Level_1_1_3", true},
        {"Level_SaiGon", true},
        {"Pvp_Arena", true},
        {"Lobby", false},
        {"MainMenu", false},
        {"Results", false},
        {"MapEditor", false},
        {"Boot", false},
        // letter case counts
        {"level_1_1_3", false},
        {"PVP_Arena", false},
        {"pvp_Arena", false},
        {"game", false},
        {"Level", false},
        // only the last path segment counts
        {"Assets/Scenes/Level_2_1_1", true},
        {"Assets/Scenes/Lobby", false},
        {"Assets\\Scenes\\Pvp_Duel", true},
        {"Level_1/Lobby", false},
        {"Assets/Scenes\\KitchenGym", true},
        // a trailing separator is kept: the whole name is tested
        {"Assets/Level_1/", false},
        {"Level_1/", true},
        {"Pvp_x\\", true},
        {"/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameSceneClassifier::IsGameSceneName(c.scene), c.game) << "scene '" << c.scene << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Save
