/*
 * Checks the level configuration's score targets, the independence of its pool copies, and the
 * weighted choice of an order. Rolls are passed in as plain numbers, so the picks are repeatable.
 */
#include "gameplay/kitchen/LevelConfig.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/KitchenGameplayMath.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// The second argument is the star. With a base of 100 and a first argument of 2, star 2 needs 150
// and star 3 needs 200.
TEST(LevelConfig, StarTargetsComeFromTheLevelsBaseScore) {
    LevelConfig level;
    level.baseTargetScore = 100;
    EXPECT_EQ(level.GetStarTargetScore(1, 1), 100);
    EXPECT_EQ(level.GetStarTargetScore(2, 2), 150);
    EXPECT_EQ(level.GetStarTargetScore(2, 3), 200);
    EXPECT_EQ(level.GetStarTargetScore(4, 1), KitchenGameplayMath::StarTargetScore(100, 4, 1));
    EXPECT_EQ(level.GetStarTargetScore(2, 0), KitchenGameplayMath::StarTargetScore(100, 2, 0)) << "no star 0";
}

TEST(LevelConfig, PoolCopiesAreIndependentOfTheAsset) {
    LevelConfig level;
    level.SetOrderPool({{"salad", 2.0f}, {"pizza", 0.0f}});
    ASSERT_EQ(level.OrderPoolCount(), 2);

    // Changing the clone's rate to 9 and clearing the copied list must leave the level with its
    // rate of 2 and both entries.
    LevelConfig runtime = level.CloneRuntime();
    runtime.orderPool[0].rate = 9.0f;
    std::vector<LevelConfig::ItemRate> copy = level.GetOrderPoolCopy();
    copy.clear();
    EXPECT_EQ(level.OrderPool()[0].rate, 2.0f);
    EXPECT_EQ(level.OrderPoolCount(), 2);

    level.SetOrderPool({});
    EXPECT_EQ(level.OrderPoolCount(), 0);
    EXPECT_FALSE(level.PickWeighted(0.5f).has_value());
}

TEST(LevelConfig, WeightedPickSkipsZeroWeightsAndFallsBackToTheLast) {
    LevelConfig level;
    // The weights add up to 4, with running totals 1, 1 and 4. A roll of 0.25 becomes 1, which is
    // not below the first two totals, so pizza is taken.
    level.SetOrderPool({{"salad", 1.0f}, {"soup", 0.0f}, {"pizza", 3.0f}});
    EXPECT_EQ(level.PickWeighted(0.0f), "salad");
    EXPECT_EQ(level.PickWeighted(0.25f), "pizza") << "1 of 4 is not below salad's running total";
    EXPECT_EQ(level.PickWeighted(-5.0f), "salad") << "clamped";
    EXPECT_EQ(level.PickWeighted(1.0f), "pizza") << "a roll of 1 takes the last";
    level.SetOrderPool({{"salad", 0.0f}, {"soup", 0.0f}});
    EXPECT_EQ(level.PickWeighted(0.3f), "soup");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
