#include "ui/screens/results/ResultsScreenRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace HN::UI::Screens {
namespace {

TEST(ResultsScreenRulesTest, ClaimedRewards) {
    struct Case {
        int base, quotedCoins, quotedGems, grantedCoins, grantedGems;
        int coins;
        std::optional<int> gems;
    };
    const Case cases[] = {
        {100, 100, 0, 0, 0, 200, std::nullopt},    // the quote when the server reports nothing
        {100, 100, 0, 150, 0, 250, std::nullopt},  // the server's amount wins
        {100, 0, 5, 0, 0, 100, 5},                 // a gem bonus keeps the coins and shows the gems
        {100, 0, 5, 0, 7, 100, 7},
        {100, 60, 0, 0, 3, 100, 3},                // gems granted although coins were quoted
        {2147483000, 2000, 0, 0, 0, 2147483647, std::nullopt},  // no overflow
    };
    for (const Case& c : cases) {
        const ResultsScreenRules::ClaimedReward reward = ResultsScreenRules::ResolveClaimedReward(
            c.base, c.quotedCoins, c.quotedGems, c.grantedCoins, c.grantedGems);
        EXPECT_EQ(reward.coins, c.coins) << c.base << "/" << c.quotedCoins << "/" << c.quotedGems;
        EXPECT_EQ(reward.gems, c.gems) << c.base << "/" << c.quotedCoins << "/" << c.quotedGems;
    }
}

TEST(ResultsScreenRulesTest, TheStageIsCentredInTheSafeAreaWithItsMargin) {
    using Fit = ResultsScreenRules::StageFit;
    // The whole screen is safe: 1472 x 932 fits the stage at scale 1, centred.
    std::optional<Fit> fit = ResultsScreenRules::FitStage(1472.0f, 932.0f, 1472.0f, 932.0f, {0, 0, 1472, 932}, false,
                                                          std::numeric_limits<float>::lowest());
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->scale, 1.0f);
    EXPECT_FLOAT_EQ(fit->left, 16.0f);
    EXPECT_FLOAT_EQ(fit->top, 16.0f);

    // A notch of 100 pixels on the left and 40 at the top (screen counts from the bottom).
    fit = ResultsScreenRules::FitStage(1600.0f, 1000.0f, 1600.0f, 1000.0f, {100, 0, 1500, 960}, false, 0.01f);
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->scale, std::min((1500.0f - 32.0f) / 1440.0f, (960.0f - 32.0f) / 900.0f));
    EXPECT_FLOAT_EQ(fit->left, 100.0f + (1500.0f - 1440.0f) / 2.0f);
    EXPECT_FLOAT_EQ(fit->top, 40.0f + (960.0f - 900.0f) / 2.0f);

    // Rendering into a texture ignores the device's safe area.
    fit = ResultsScreenRules::FitStage(1600.0f, 1000.0f, 1600.0f, 1000.0f, {100, 0, 1500, 960}, true, 0.01f);
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->left, 80.0f);

    // A tiny view keeps the versus floor; no size at all fits nothing.
    fit = ResultsScreenRules::FitStage(20.0f, 20.0f, 20.0f, 20.0f, {0, 0, 20, 20}, false, 0.01f);
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->scale, 0.01f);
    EXPECT_FALSE(ResultsScreenRules::FitStage(0.0f, 900.0f, 1600.0f, 1000.0f, {0, 0, 1600, 1000}, false, 0.01f));
}

}  // namespace
}  // namespace HN::UI::Screens
