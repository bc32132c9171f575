/*
 * Checks the picker's rules with fixed inputs and expected results: index clamping, level
 * unlocking, tile texts, picture paths and the choice of scene load. The unlock and scene-load
 * rules run from tables whose rows carry a description that is printed on failure. The unlock and
 * price cases also depend on the real LobbyMatchPolicy and CurrencyPrice, so a change there can
 * fail them.
 */
#include "ui/screens/lobby/LobbyLevelPickerRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Rules = LobbyLevelPickerRules;
using Load = Rules::CampaignLoad;

TEST(LobbyLevelPickerRulesTest, AStoredIndexOutsideTheLevelsBecomesOne) {
    EXPECT_EQ(Rules::ClampCoopIndex(0, 15), 1);
    EXPECT_EQ(Rules::ClampCoopIndex(20, 15), 1);
    EXPECT_EQ(Rules::ClampCoopIndex(-3, 15), 1);
    EXPECT_EQ(Rules::ClampCoopIndex(15, 15), 15);
    EXPECT_EQ(Rules::ClampCoopIndex(7, 15), 7);
    EXPECT_EQ(Rules::ResolvePvpSelection(-1, 3), (Rules::PvpSelection{1, 0}));
    // The co-op index counts from 1 and the versus index from 0, so 15 of 15 is kept above while 3
    // of 3 is already one past the end here.
    EXPECT_EQ(Rules::ResolvePvpSelection(3, 3), (Rules::PvpSelection{1, 0}));
    EXPECT_EQ(Rules::ResolvePvpSelection(2, 3), (Rules::PvpSelection{3, 2}));
}

TEST(LobbyLevelPickerRulesTest, ALevelIsPlayableWhenFreeOwnedOrItsPredecessorIsStarredAndItIsNotSold) {
    struct Case {
        const char* what;
        int level;
        std::optional<std::vector<int>> owned;
        int previousStars;
        bool bundle;
        bool playable;
    };
    // Level 9 is sold in the bundle: three stars on its predecessor leave it locked, and only an
    // owned list holding 9 opens it. Level 0 stays locked although it is in its owned list and has
    // three previous stars, so ownership does not open a level below 1.
    const Case cases[] = {
        {"level 1 is free", 1, std::nullopt, 0, false, true},
        {"level 2 with a star on 1", 2, std::nullopt, 1, false, true},
        {"level 2 without a star on 1", 2, std::vector<int>{}, 0, false, false},
        {"a bundle level with stars stays locked", 9, std::vector<int>{1, 2}, 3, true, false},
        {"an owned bundle level", 9, std::vector<int>{9}, 0, true, true},
        {"an owned level without stars", 5, std::vector<int>{5}, 0, false, true},
        {"level 0", 0, std::vector<int>{0}, 3, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::CanPlayLevel(c.level, c.owned, c.previousStars, c.bundle), c.playable) << c.what;
    }
}

TEST(LobbyLevelPickerRulesTest, TileLinesShowStarsAndTheBundlePrice) {
    EXPECT_EQ(Rules::StarLine(0), "");
    EXPECT_EQ(Rules::StarLine(-2), "");
    EXPECT_EQ(Rules::StarLine(2), "\u2605\u2605");
    // Counts outside 0 to 3 are clamped at both ends, so 7 shows three stars just as -2 shows
    // none.
    EXPECT_EQ(Rules::StarLine(7), "\u2605\u2605\u2605");
    EXPECT_EQ(Rules::PriceLine("250"), "250 \u2666");
    EXPECT_EQ(Rules::BundleTilePrice("250:g"), "250");
    // The amount is read from either side of the colon, and the tile shows it without the currency
    // part.
    EXPECT_EQ(Rules::BundleTilePrice("g:120"), "120");
    EXPECT_EQ(Rules::BundleTilePrice("free"), "399") << "an unreadable price shows the bundle's usual one";
    EXPECT_EQ(Rules::BundleTilePrice("0:g"), "399");
    EXPECT_EQ(Rules::BundleTilePrice(""), "399");
}

TEST(LobbyLevelPickerRulesTest, TheReviewPictureIsNamedAfterTheLevelId) {
    EXPECT_EQ(Rules::ReviewSpritePath("level_1_1_2"), "Textures/MapReview/1-1-2");
    EXPECT_EQ(Rules::ReviewSpritePath("level_saigon"), "Textures/MapReview/saigon");
    // An id without the level_ prefix keeps its whole text; only the underscore changes.
    EXPECT_EQ(Rules::ReviewSpritePath("bonus_1"), "Textures/MapReview/bonus-1");
    EXPECT_EQ(Rules::ReviewSpritePath(""), "");
}

TEST(LobbyLevelPickerRulesTest, TheCampaignLoadFallsBackToTheFirstLevelExceptInAVersusRoom) {
    struct Case {
        const char* what;
        bool refuse, router, selected, twoVsTwo, fallback;
        Load load;
    };
    // After the description, the flags stand in the order of ResolveCampaignLoad's parameters. The
    // last row has both scenes available but no router, which leaves nothing to load them with.
    const Case cases[] = {
        {"selected scene", false, true, true, false, true, Load::Selected},
        {"missing scene falls back", false, true, false, false, true, Load::Fallback},
        {"versus room on a co-op level", true, true, true, true, true, Load::RefusePvp},
        {"versus room with a missing scene", false, true, false, true, true, Load::RefusePvp},
        {"nothing loadable", false, true, false, false, false, Load::NoScene},
        {"no router", false, false, true, false, true, Load::NoScene},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::ResolveCampaignLoad(c.refuse, c.router, c.selected, c.twoVsTwo, c.fallback), c.load)
            << c.what;
    }
}

}  // namespace
}  // namespace HN::UI::Screens
