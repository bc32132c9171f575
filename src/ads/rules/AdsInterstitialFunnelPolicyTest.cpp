/*
 * Checks the order of the interstitial skip reasons, the playtime milestones and, from a second
 * policy, when a rewarded claim asks for another read of the wallet. All the functions are static
 * and stateless, so plain values suffice.
 */
#include "ads/rules/AdsInterstitialFunnelPolicy.h"

#include <gtest/gtest.h>

#include "ads/rules/WatchAdResultPolicy.h"

namespace Hobnook::Config {
namespace {

using Policy = AdsInterstitialFunnelPolicy;

struct SkipCase {
    bool testing;
    bool adsEnabled;
    bool pacingAllows;
    bool rewardedShown;
    std::string_view expected;
};

TEST(AdsInterstitialFunnelPolicyTest, TheFirstApplyingReasonWins) {
    // Rows with several reasons at once prove the order: in the first, all four apply and testing
    // mode wins.
    const SkipCase cases[] = {
        {true, false, false, true, "testing_mode"},  {false, false, true, true, "ads_disabled"},
        {false, true, true, true, "rewarded_shown"}, {false, true, false, true, "rewarded_shown"},
        {false, true, true, false, "none"},          {false, true, false, false, "pacing_skip"},
    };
    for (const SkipCase& c : cases) {
        const std::string_view reason =
            Policy::ResolveSkipReason(c.testing, c.adsEnabled, c.pacingAllows, c.rewardedShown);
        EXPECT_EQ(reason, c.expected);
        EXPECT_EQ(Policy::IsEligible(reason), c.expected == "none") << c.expected;
    }
    EXPECT_TRUE(Policy::IsEligible(""));
}

TEST(AdsInterstitialFunnelPolicyTest, APlaytimeMilestoneFiresOnceAtItsThresholdAndNeverForZero) {
    // A threshold of 0 never fires, however long the round; 60 fires from exactly 60.0 on.
    EXPECT_FALSE(Policy::ShouldFirePlaytime(0, 500.0f, false));
    EXPECT_FALSE(Policy::ShouldFirePlaytime(60, 59.99f, false));
    EXPECT_TRUE(Policy::ShouldFirePlaytime(60, 60.0f, false));
    EXPECT_FALSE(Policy::ShouldFirePlaytime(60, 61.0f, true));
}

TEST(WatchAdResultPolicyTest, OnlyAShownIndeterminateClaimOverAnUnchangedWalletAsksForARead) {
    // Only the first call meets all conditions; each of the others breaks one: a changed balance
    // of 8, or one of the two flags.
    EXPECT_TRUE(WatchAdResultPolicy::ShouldReconcileGenericReward(true, true, 7, 7));
    EXPECT_FALSE(WatchAdResultPolicy::ShouldReconcileGenericReward(true, true, 7, 8));
    EXPECT_FALSE(WatchAdResultPolicy::ShouldReconcileGenericReward(false, true, 7, 7));
    EXPECT_FALSE(WatchAdResultPolicy::ShouldReconcileGenericReward(true, false, 7, 7));
}

}  // namespace
}  // namespace Hobnook::Config
