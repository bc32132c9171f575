/*
 * Checks how a chosen level becomes a level id and then a scene name, first through the stateless
 * LevelSceneRules and then through the static LevelSession. The session cases install a loader
 * that yields either a fifteen-level catalog or none, make a selection and read the public static
 * fields back. Since those fields outlive a test case, the fixture resets them around each one.
 * The last case counts loader calls to pin down when the catalog is cached.
 */
#include "gameplay/levels/LevelSession.h"

#include <gtest/gtest.h>

#include "gameplay/levels/LevelSceneRules.h"

namespace Hobnook::Core {
namespace {

// Co-op ids run from level_1_1_1 to level_1_1_15 with an empty second field, so a scene name for
// them has to be derived from the id unless a path is set below.
LevelCatalog FifteenLevelCatalog() {
    LevelCatalog catalog;
    catalog.coopLevels.emplace();
    for (int i = 1; i <= 15; ++i) {
        catalog.coopLevels->push_back({"level_1_1_" + std::to_string(i), ""});
    }
    // Position 1 is the second level, level_1_1_2. Its path names a scene unlike its id, so
    // getting "Kitchen_Two" instead of "Level_1_1_2" proves that the path takes precedence.
    catalog.coopLevels->at(1).builtScenePath = "Assets/Scenes/Story/Kitchen_Two.unity";
    // Only index 0 can be selected: index 1 lacks the versus prefix and index 2 has no id. The
    // level count still includes all three.
    catalog.pvpLevels = std::vector<LevelDefinition>{{"pvp_alley", ""}, {"not_versus", ""}, {"", ""}};
    catalog.tutorialLevel = LevelDefinition{"level_tutorial", "Assets/Scenes/Tutorial_Kitchen.unity"};
    return catalog;
}

class LevelSessionFixture : public ::testing::Test {
protected:
    LevelSessionFixture() { LevelSession::ResetStatics(); }
    ~LevelSessionFixture() override {
        // ResetStatics keeps the cached catalog, so the loader has to be replaced as well; that
        // drops the cache and keeps this catalog out of the next test.
        LevelSession::SetCatalogLoader(nullptr);
        LevelSession::ResetStatics();
    }
    static void UseCatalog(std::optional<LevelCatalog> catalog) {
        // Captured by value because the loader is called after this function has returned.
        LevelSession::SetCatalogLoader([catalog] { return catalog; });
    }
};

TEST(LevelSceneRules, SceneNameForLevelId) {
    const LevelCatalog catalog = FifteenLevelCatalog();
    struct Case {
        const char* levelId;
        bool withCatalog;
        const char* sceneName;
    };
    // The same id can differ with the catalog: "level_tutorial" takes its scene from the path
    // there and becomes "LevelTutorial" without it. The prefix test is case-sensitive here, so
    // "PVP_alley" falls back to the first level, as do "custom" and the empty id.
    const Case cases[] = {
        {"level_1_1_2", true, "Kitchen_Two"},
        {"level_tutorial", true, "Tutorial_Kitchen"},
        {"level_tutorial", false, "LevelTutorial"},
        {"level_1_1_3", true, "Level_1_1_3"},
        {"level_9_9", false, "Level_9_9"},
        {"pvp_alley", true, "Pvp_alley"},
        {"pvp_", false, "Pvp_"},
        {"PVP_alley", false, "Level_1_1_1"},
        {"sai_gon", false, "Level_SaiGon"},
        {"level_", false, "Level_"},
        {"custom", false, "Level_1_1_1"},
        {"", true, "Level_1_1_1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSceneRules::ResolveSceneNameForLevelId(c.levelId, c.withCatalog ? &catalog : nullptr),
                  c.sceneName)
            << c.levelId << (c.withCatalog ? " with catalog" : "");
    }
}

TEST(LevelSceneRules, SceneNameFromPathAndVersusIds) {
    EXPECT_EQ(LevelSceneRules::SceneNameFromPath("Assets/Scenes/Level_1_1_2.unity"), "Level_1_1_2");
    EXPECT_EQ(LevelSceneRules::SceneNameFromPath("Scenes\\Pvp_1.scene"), "Pvp_1");
    EXPECT_EQ(LevelSceneRules::SceneNameFromPath("Level"), "Level");
    // A file name that is only an extension gives an empty scene name, not the fallback scene.
    EXPECT_EQ(LevelSceneRules::SceneNameFromPath("Assets/.unity"), "");
    const std::vector<std::string> ids = {"pvp_a", "Pvp_b", "level_1"};
    // A capital P is accepted in the prefix, and the id comes back as spelled. Index 2 is in range
    // but not a versus id; -1 and 3 lie just outside the list.
    EXPECT_EQ(LevelSceneRules::TryResolvePvpLevelId(1, ids), "Pvp_b");
    EXPECT_EQ(LevelSceneRules::TryResolvePvpLevelId(2, ids), std::nullopt);
    EXPECT_EQ(LevelSceneRules::TryResolvePvpLevelId(-1, ids), std::nullopt);
    EXPECT_EQ(LevelSceneRules::TryResolvePvpLevelId(3, ids), std::nullopt);
}

// The stored index is raised to at least 1 but has no upper limit, while the lookup stops at the
// last level: selecting 99 stores 99 yet gives level_1_1_15.
TEST_F(LevelSessionFixture, CoopSelectionClampsOnlyTheLookup) {
    UseCatalog(FifteenLevelCatalog());
    struct Case {
        int index;
        int storedIndex;
        const char* levelId;
        const char* sceneName;
    };
    const Case cases[] = {
        {0, 1, "level_1_1_1", "Level_1_1_1"},     {-3, 1, "level_1_1_1", "Level_1_1_1"},
        {2, 2, "level_1_1_2", "Kitchen_Two"},     {15, 15, "level_1_1_15", "Level_1_1_15"},
        {99, 99, "level_1_1_15", "Level_1_1_15"},
    };
    for (const Case& c : cases) {
        LevelSession::SelectCoopIndex(c.index);
        EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, c.storedIndex) << c.index;
        EXPECT_EQ(LevelSession::SelectedLevelId, c.levelId) << c.index;
        EXPECT_EQ(LevelSession::ResolveSceneName(), c.sceneName) << c.index;
    }
    EXPECT_EQ(LevelSession::CoopLevelCount(), 15);
    EXPECT_EQ(LevelSession::PvpLevelCount(), 3);
    EXPECT_EQ(LevelSession::PeekSceneNameForCoopIndex(2), "Kitchen_Two");
    // Peeking at index 2 must not select it; the id is still the one from the last row of the
    // table.
    EXPECT_EQ(LevelSession::SelectedLevelId, "level_1_1_15");
}

TEST_F(LevelSessionFixture, VersusSelectionNeedsAVersusIdInRange) {
    UseCatalog(FifteenLevelCatalog());
    LevelSession::SelectCoopIndex(4);
    EXPECT_FALSE(LevelSession::SelectPvpIndex(1));  // not a versus id
    EXPECT_FALSE(LevelSession::SelectPvpIndex(2));  // missing definition
    EXPECT_FALSE(LevelSession::SelectPvpIndex(3));
    // The three refused selections must leave the earlier co-op choice untouched.
    EXPECT_EQ(LevelSession::SelectedLevelId, "level_1_1_4");

    // The picker counts from 1 in both modes, so entry 1 is versus index 0.
    EXPECT_TRUE(LevelSession::ApplyLobbyPickerSelection(true, 1));
    EXPECT_EQ(LevelSession::SelectedPvpIndex0Based, 0);
    EXPECT_EQ(LevelSession::SelectedLevelId, "pvp_alley");

    EXPECT_TRUE(LevelSession::ApplyLobbyPickerSelection(false, 3));
    EXPECT_EQ(LevelSession::SelectedLevelId, "level_1_1_3");
}

// Without a catalog the co-op count is still 15, but each index tried resolves to level_1_1_1, so
// the count does not promise distinct levels.
TEST_F(LevelSessionFixture, WithoutCatalogFallbacksApply) {
    UseCatalog(std::nullopt);
    EXPECT_EQ(LevelSession::Catalog(), nullptr);
    EXPECT_EQ(LevelSession::CoopLevelCount(), 15);
    EXPECT_EQ(LevelSession::PvpLevelCount(), 0);
    EXPECT_FALSE(LevelSession::SelectPvpIndex(0));
    EXPECT_FALSE(LevelSession::ApplyLobbyPickerSelection(true, 1));
    for (const int index : {1, 5, 99}) {
        EXPECT_EQ(LevelSession::ResolveLevelIdForCoopIndex(index), "level_1_1_1") << index;
    }
}

TEST_F(LevelSessionFixture, SelectByIdSyncsTheMatchingIndex) {
    UseCatalog(FifteenLevelCatalog());
    LevelSession::SelectById("level_1_1_7");
    EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, 7);
    LevelSession::SelectById("pvp_alley");
    EXPECT_EQ(LevelSession::SelectedPvpIndex0Based, 0);
    EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, 7);
    // An id that is in neither list is stored all the same, and the co-op index keeps its last
    // matching value, 7. An empty id changes nothing.
    LevelSession::SelectById("sai_gon");
    EXPECT_EQ(LevelSession::SelectedLevelId, "sai_gon");
    EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, 7);
    LevelSession::SelectById("");
    EXPECT_EQ(LevelSession::SelectedLevelId, "sai_gon");
    EXPECT_EQ(LevelSession::ResolveSceneName(), "Level_SaiGon");

    LevelSession::ResetStatics();
    EXPECT_EQ(LevelSession::SelectedLevelId, "level_1_1_1");
    EXPECT_EQ(LevelSession::SelectedCoopIndex1Based, 1);
    EXPECT_NE(LevelSession::Catalog(), nullptr);  // the cache stays
}

TEST_F(LevelSessionFixture, CatalogLoadsOnceAndRetriesWhileMissing) {
    int loads = 0;
    std::optional<LevelCatalog> next;
    // Captures by reference so that assigning next changes what the following load returns. The
    // loader must not run once this body has ended; the fixture's destructor replaces it.
    LevelSession::SetCatalogLoader([&] {
        ++loads;
        return next;
    });
    EXPECT_EQ(LevelSession::Catalog(), nullptr);
    next = FifteenLevelCatalog();
    EXPECT_NE(LevelSession::Catalog(), nullptr);
    EXPECT_NE(LevelSession::Catalog(), nullptr);
    // The first call fails and is not cached, the second loads the catalog, and the third is
    // served from the cache.
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace Hobnook::Core
