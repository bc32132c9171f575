#include "ads/rules/AdsPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Config {
namespace {

TEST(AdsPolicy, AdsRunOnlyWithTheFeatureAndAServerOrDeveloperYes) {
    struct Case {
        bool feature;
        bool force;
        std::optional<bool> server;
        bool enabled;
    };
    const Case cases[] = {
        {false, true, true, false},  // the build's switch wins over everything
        {true, true, false, true},
        {true, true, std::nullopt, true},
        {true, false, true, true},
        {true, false, false, false},
        {true, false, std::nullopt, false},  // no configuration yet: off
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsPolicy::AreAdsEnabled(c.feature, c.force, c.server), c.enabled)
            << c.feature << c.force << (c.server ? (*c.server ? "true" : "false") : "unset");
    }
}

TEST(AdsPolicy, OnlyTheCooldownAndDailyLimitCodesCount) {
    EXPECT_TRUE(AdsPolicy::IsServerCooldownOrLimitMessage("cooldown_active"));
    EXPECT_TRUE(AdsPolicy::IsServerCooldownOrLimitMessage("daily_limit_reached"));
    EXPECT_FALSE(AdsPolicy::IsServerCooldownOrLimitMessage("click_recovery_daily_limit_reached"));
    EXPECT_FALSE(AdsPolicy::IsServerCooldownOrLimitMessage("Cooldown_Active"));
    EXPECT_FALSE(AdsPolicy::IsServerCooldownOrLimitMessage(" cooldown_active"));
    EXPECT_FALSE(AdsPolicy::IsServerCooldownOrLimitMessage(""));
}

TEST(AdsPolicy, ServerCooldownOnlyExtendsTheLocalOne) {
    struct Case {
        double nowMs;
        double currentUntilMs;
        int serverSeconds;
        double mergedMs;
    };
    const Case cases[] = {
        {1000, 5000, 10, 11000},   // server ends later: extended
        {1000, 50000, 10, 50000},  // server ends earlier: never shortened
        {1000, 11000, 10, 11000},  // ends at the same time
        {1000, 5000, 0, 5000},
        {1000, 5000, -30, 5000},
        {1000, 0, 1, 2000},  // no local cooldown running
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AdsPolicy::MergeCooldownUntilMs(c.nowMs, c.currentUntilMs, c.serverSeconds), c.mergedMs)
            << "now " << c.nowMs << " until " << c.currentUntilMs << " server " << c.serverSeconds;
    }
}

// The level-complete pacing as the ads manager runs it: each completion consumes the counter,
// and a shown interstitial arms it with the spacing.
std::string PacingOver(int spacing, int completions) {
    std::string shown;
    int counter = 0;
    for (int i = 0; i < completions; ++i) {
        const AdsPolicy::InterstitialSkipStep step = AdsPolicy::TryConsumeInterstitialSkip(counter);
        counter = step.nextRemaining;
        if (step.showNow) {
            counter = AdsPolicy::ArmInterstitialSkip(spacing);
        }
        shown += step.showNow ? 'I' : '-';
    }
    return shown;
}

TEST(AdsPolicy, InterstitialPacingFollowsTheSpacing) {
    EXPECT_EQ(PacingOver(0, 6), "IIIIII");
    EXPECT_EQ(PacingOver(1, 6), "I-I-I-");
    EXPECT_EQ(PacingOver(2, 7), "I--I--I");
    EXPECT_EQ(PacingOver(-3, 3), "III");  // a negative spacing counts as none
}

TEST(AdsPolicy, ASkipArmedOnceIsUsedUpOnce) {
    int counter = AdsPolicy::ArmInterstitialSkip(2);
    std::string decisions;
    for (int i = 0; i < 5; ++i) {
        const AdsPolicy::InterstitialSkipStep step = AdsPolicy::TryConsumeInterstitialSkip(counter);
        counter = step.nextRemaining;
        decisions += step.showNow ? 'I' : '-';
    }
    // Without another shown interstitial nothing re-arms it, and the counter stays at 0.
    EXPECT_EQ(decisions, "--III");
    EXPECT_EQ(counter, 0);

    const AdsPolicy::InterstitialSkipStep belowZero = AdsPolicy::TryConsumeInterstitialSkip(-4);
    EXPECT_TRUE(belowZero.showNow);
    EXPECT_EQ(belowZero.nextRemaining, -4);
}

}  // namespace
}  // namespace Hobnook::Config
