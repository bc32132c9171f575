/*
 * Checks the ad-claim rules as plain functions of counts, limits and a time passed in, so neither
 * a clock nor a database is needed. One test runs a table of cases through Decide; the other takes
 * one stored record through OnDay and on into AfterGrant, the order in which a claim uses them.
 */
#include "AdClaimRules.h"

#include <gtest/gtest.h>

namespace Hobnook::DevServer {
namespace {

using Verdict = AdClaimRules::Verdict;

TEST(AdClaimRulesTest, CapsComeBeforeTheCooldownAndAnExemptClaimSkipsIt) {
    constexpr std::int64_t Now = 1000000;
    const AdClaimRules::Limits limits{300, 20, 3};
    struct Case {
        const char* name;
        AdClaimRules::Counts counts;
        AdClaimRules::Claim claim;
        std::int64_t now;
        Verdict verdict;
        std::int64_t retryAfter;
    };
    // Now - 299 leaves 300 - 299 = 1 second to wait, while Now - 300 is no longer below the
    // cooldown and is granted. A last claim at Now + 50 gives -50 elapsed seconds, taken as 0, so
    // the full 300 remain.
    const Case cases[] = {
        {"first claim", {0, 0, 0}, {false, false}, Now, Verdict::Granted, 0},
        {"inside the cooldown", {Now - 10, 1, 0}, {false, false}, Now, Verdict::CooldownActive, 290},
        {"last second of it", {Now - 299, 1, 0}, {false, false}, Now, Verdict::CooldownActive, 1},
        {"cooldown over", {Now - 300, 1, 0}, {false, false}, Now, Verdict::Granted, 0},
        {"clock went back", {Now + 50, 1, 0}, {false, false}, Now, Verdict::CooldownActive, 300},
        {"exempt match bonus", {Now - 10, 1, 0}, {false, true}, Now, Verdict::Granted, 0},
        {"daily cap", {Now - 1000, 20, 0}, {false, false}, Now, Verdict::DailyLimitReached, 0},
        {"daily cap binds exempt claims", {0, 20, 0}, {false, true}, Now, Verdict::DailyLimitReached, 0},
        {"click recovery cap", {Now - 1000, 5, 3}, {true, false}, Now, Verdict::ClickRecoveryLimitReached, 0},
        {"the cap is only for recoveries", {Now - 1000, 5, 3}, {false, false}, Now, Verdict::Granted, 0},
        {"caps before the cooldown", {Now - 10, 20, 0}, {false, false}, Now, Verdict::DailyLimitReached, 0},
    };
    for (const Case& c : cases) {
        const AdClaimRules::Decision decision = AdClaimRules::Decide(c.counts, limits, c.claim, c.now);
        EXPECT_EQ(decision.Outcome, c.verdict) << c.name;
        EXPECT_EQ(decision.RetryAfterSeconds, c.retryAfter) << c.name;
    }
    // The last claim is one second old, yet a cooldown of 0 skips the waiting rule altogether.
    EXPECT_EQ(AdClaimRules::Decide({Now - 1, 1, 0}, {0, 20, 3}, {}, Now).Outcome, Verdict::Granted)
        << "no cooldown configured";
}

TEST(AdClaimRulesTest, ADayStartsTheCountsAgainAndAGrantCountsItself) {
    const AdClaimRules::Counts stored{500, 7, 2};
    const AdClaimRules::Counts same = AdClaimRules::OnDay(stored, 10, 10);
    EXPECT_EQ(same.ClaimsToday, 7);
    EXPECT_EQ(same.ClickRecoveriesToday, 2);
    // Day 10 to day 11 clears both counts but keeps the claim time.
    const AdClaimRules::Counts later = AdClaimRules::OnDay(stored, 10, 11);
    EXPECT_EQ(later.ClaimsToday, 0);
    EXPECT_EQ(later.ClickRecoveriesToday, 0);
    EXPECT_EQ(later.LastClaim, 500) << "the cooldown runs across midnight";

    const AdClaimRules::Counts recovered = AdClaimRules::AfterGrant(same, {true, false}, 900);
    EXPECT_EQ(recovered.ClaimsToday, 8);
    EXPECT_EQ(recovered.ClickRecoveriesToday, 3);
    EXPECT_EQ(recovered.LastClaim, 900);
    // Starts from the same counts as the recovery above, so 7 becomes 8 again and not 9.
    const AdClaimRules::Counts bonus = AdClaimRules::AfterGrant(same, {false, true}, 900);
    EXPECT_EQ(bonus.ClaimsToday, 8);
    EXPECT_EQ(bonus.LastClaim, 500) << "an exempt claim does not start the cooldown";
}

}  // namespace
}  // namespace Hobnook::DevServer
