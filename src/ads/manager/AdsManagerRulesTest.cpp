/*
 * Pins down three small rules with fixed inputs and without an ad SDK: how failed loads are
 * retried, how the cooldown is rounded and written, and which result amounts may be negative. The
 * first two walk through tables and print the failing input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/manager/AdLoadRetryPolicy.h"
#include "ads/manager/RewardedAdResult.h"
#include "ads/manager/RewardedCooldownMath.h"

namespace Hobnook::Ads {
namespace {

// The delay doubles with each failure spent: 15, 30, 60 for code 509 and 1, 2, 4 otherwise, a
// missing code included. A count of -4 acts like 0, and 3 stays 3.
TEST(AdLoadRetryPolicy, DoublesFromOneOrFifteenSecondsAndStopsAfterThree) {
    struct Case {
        std::int32_t spent;
        std::optional<std::int32_t> code;
        bool willRetry;
        std::int32_t count;
        double delay;
    };
    const Case cases[] = {
        {0, 2, true, 1, 1.0},    {1, 2, true, 2, 2.0},    {2, std::nullopt, true, 3, 4.0},
        {3, 2, false, 3, 0.0},   {0, 509, true, 1, 15.0}, {1, 509, true, 2, 30.0},
        {2, 509, true, 3, 60.0}, {3, 509, false, 3, 0.0}, {-4, 509, true, 1, 15.0},
    };
    for (const Case& c : cases) {
        const AdLoadRetryPolicy::Step step = AdLoadRetryPolicy::AfterFailure(c.spent, c.code);
        EXPECT_EQ(step.willRetry, c.willRetry) << c.spent;
        EXPECT_EQ(step.retryCount, c.count) << c.spent;
        EXPECT_DOUBLE_EQ(step.delaySeconds, c.delay) << c.spent;
    }
}

TEST(RewardedCooldownMath, RoundsUpAndFormatsMinutes) {
    // Half a millisecond left still counts as one second, and an end time in the past gives 0.
    EXPECT_EQ(RewardedCooldownMath::RemainingSeconds(58200.0, 0.0), 59);
    EXPECT_EQ(RewardedCooldownMath::RemainingSeconds(60000.0, 0.0), 60);
    EXPECT_EQ(RewardedCooldownMath::RemainingSeconds(1000.0, 1000.0), 0);
    EXPECT_EQ(RewardedCooldownMath::RemainingSeconds(1000.0, 5000.0), 0);
    EXPECT_EQ(RewardedCooldownMath::RemainingSeconds(1000.5, 1000.0), 1);
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    // Minutes do not roll over into hours, so 3600 seconds reads "60m 0s".
    const Case cases[] = {{-3, "0s"},    {0, "0s"},      {45, "45s"},     {59, "59s"},
                          {60, "1m 0s"}, {245, "4m 5s"}, {3600, "60m 0s"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RewardedCooldownMath::RemainingText(c.seconds), c.text) << c.seconds;
    }
}

TEST(RewardedAdResult, RaisesOnlyTheLastFourToZero) {
    // Distinct negative values would expose swapped arguments: coins and gems keep their sign, the
    // last four become 0.
    const RewardedAdResult result(true, RewardClaimResolution::Succeeded, -5, -6, -7, -8, -9, -10);
    EXPECT_EQ(result.CoinsApplied, -5);
    EXPECT_EQ(result.GemsApplied, -6);
    EXPECT_EQ(result.RetryAfterSeconds, 0);
    EXPECT_EQ(result.MapPassExpiresAt, 0);
    EXPECT_EQ(result.MatchBonusCoins, 0);
    EXPECT_EQ(result.MatchBonusGems, 0);
    EXPECT_FALSE(RewardedAdResult::NotShown().Shown);
    EXPECT_EQ(RewardedAdResult::IndeterminateShown().ClaimResolution, RewardClaimResolution::Indeterminate);
}

}  // namespace
}  // namespace Hobnook::Ads
