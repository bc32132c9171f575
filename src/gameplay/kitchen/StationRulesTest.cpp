/*
 * Pins down the station rules with plain values and no scene. Rules with several inputs use tables
 * in which a row stands for one reason to accept, refuse or skip, and the failure message prints
 * the inputs of the row that broke.
 */
#include "gameplay/kitchen/StationRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Hobnook::Gameplay::Kitchen {
namespace {

TEST(StationRules, RequiredChopsRoundHalvesToEvenAndNeedAtLeastOne) {
    // 2.5 and 3.5 show halves going to even in both directions. Zero, a negative step and NaN all
    // end at the minimum of one chop.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.0f, 1}, {-2.0f, 1}, {3.0f, 3},
                                           {2.6f, 3}, {NAN, 1}};
    for (const auto& [step, chops] : cases) {
        EXPECT_EQ(StationRules::RequiredChops(step), chops) << "step " << step;
    }
}

TEST(StationRules, CuttingBoardsTakeRawFoodForTheirAction) {
    struct Case {
        KitchenActionType board;
        bool plated;
        bool recipe;
        bool chopOutput;
        bool accepted;
    };
    // In order: raw food is taken, chopped food is refused by a chop board but taken by a pan
    // board, a plate refuses despite a recipe, and a missing recipe refuses.
    const Case cases[] = {
        {KitchenActionType::Chop, false, true, false, true}, {KitchenActionType::Chop, false, true, true, false},
        {KitchenActionType::Pan, false, true, true, true},   {KitchenActionType::Chop, true, true, false, false},
        {KitchenActionType::Pan, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StationRules::CuttingBoardAccepts(c.board, c.plated, c.recipe, c.chopOutput), c.accepted)
            << static_cast<int>(c.board) << " plated " << c.plated << " recipe " << c.recipe << " chopped "
            << c.chopOutput;
    }
}

TEST(StationRules, WorkWaitsForTheRunningMatch) {
    EXPECT_TRUE(StationRules::RoundAllowsWork(false, false, 3.0f));
    EXPECT_FALSE(StationRules::RoundAllowsWork(true, true, 0.5f));
    EXPECT_TRUE(StationRules::RoundAllowsWork(true, true, 0.0f));
    // A finished countdown is not enough when the match is not active.
    EXPECT_FALSE(StationRules::RoundAllowsWork(true, false, -1.0f));
    // 0.15 squared is the tolerance itself and still counts as standing; 0.16 squared, 0.0256, is
    // beyond it.
    EXPECT_FALSE(StationRules::DriftedFromChopSpot(0.15f * 0.15f));
    EXPECT_TRUE(StationRules::DriftedFromChopSpot(0.16f * 0.16f));
}

TEST(StationRules, CookingTimesAndStationNames) {
    // A step of zero is raised to the minimum cooking time.
    EXPECT_FLOAT_EQ(StationRules::CookSeconds(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(StationRules::CookSeconds(5.0f), 5.0f);
    EXPECT_FLOAT_EQ(StationRules::BurnWindowSeconds(5.0f, 1.4f), 7.0f);
    // NaN falls back to the default multiplier of 1.4, which gives the same 5 * 1.4 = 7 as the
    // line above.
    EXPECT_FLOAT_EQ(StationRules::BurnWindowSeconds(5.0f, NAN), 7.0f);
    EXPECT_EQ(StationRules::CookStationName(KitchenActionType::Fry), "fry");
    EXPECT_EQ(StationRules::CookStationName(KitchenActionType::Oven), "oven");
    EXPECT_EQ(StationRules::CookStationName(KitchenActionType::NoiCom), "noicom");
}

TEST(StationRules, AMergeSkipsUpstreamBeltsWithNothingWaiting) {
    struct Case {
        int index;
        std::vector<bool> pending;
        int chosen;
    };
    // {1, {true, false}} and {2, {true, false, false}} wrap round to belt 0. Index 5 is out of
    // range for two belts, so the search restarts at 0 and finds belt 1.
    const Case cases[] = {
        {0, {}, -1},
        {0, {false, false}, -1},
        {0, {true, true}, 0},
        {0, {false, true}, 1},
        {1, {true, false}, 0},
        {2, {true, false, false}, 0},
        {5, {false, true}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StationRules::FirstPendingUpstream(c.index, c.pending), c.chosen)
            << "index " << c.index << " of " << c.pending.size();
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
