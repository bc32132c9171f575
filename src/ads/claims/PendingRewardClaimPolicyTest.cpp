/*
 * Pins down the rules of PendingRewardClaimPolicy: which records are consistent, which decision
 * and wait a record gets at a given time, how the retry delay grows and which durations count as
 * real. The two record tests are tables whose rows start from a good click or reward record and
 * change just what the row is about, so no state passes from one row to the next. Times are
 * written relative to DisplayedAt, which keeps the distance to each limit visible.
 */
#include "ads/claims/PendingRewardClaimPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ads/claims/PendingRewardClaimTestRecords.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;
using Decision = PendingRewardClaimDecision;
using Policy = PendingRewardClaimPolicy;

// The away time sits exactly on the limit: left at +6 and eligible at +16 are RecoveryDelaySeconds
// (10) apart. Rows build on that, as the one that moves the eligible time to +15 and so tests the
// first value that is refused. Changing these offsets changes what those rows prove.
PendingRewardClaimRecord EligibleClick() {
    PendingRewardClaimRecord record = ClickCandidate();
    // The state has to move together with the times, because a record still in state clicked is
    // refused once it has a background time.
    record.State = "eligible";
    record.BackgroundedAtUtc = DisplayedAt + 6;
    record.EligibleAtUtc = DisplayedAt + 16;
    return record;
}

// Pairs of rows fence in a rule from both sides, such as claim ids of 31 and 33 characters, or the
// rollback flag on a reward (refused) and on a click (accepted). The row at the top of the range
// covers saturation: a background time of max - 3 plus 10 s stops at the int64 maximum, so an
// eligible time of max is accepted although it is only 3 s later.
TEST(PendingRewardClaimPolicy, ValidityTable) {
    struct Case {
        const char* name;
        // A factory instead of a finished record lets a row take a fresh record, edit it in place
        // and return it within one line.
        std::function<PendingRewardClaimRecord()> make;
        bool valid;
    };
    // One line per case reads best.
    // clang-format off
    const Case cases[] = {
        {"click candidate", [] { return ClickCandidate(); }, true},
        {"reward candidate", [] { return RewardCandidate(); }, true},
        {"eligible click", [] { return EligibleClick(); }, true},
        {"31-character claim id", [] { return ClickCandidate(std::string(ClaimA).substr(1)); }, false},
        {"33-character claim id", [] { return ClickCandidate(std::string(ClaimA) + "0"); }, false},
        {"a g in the claim id", [] { return ClickCandidate("g123456789abcdef0123456789abcdef"); }, false},
        {"schema 2", [] { auto r = ClickCandidate(); r.SchemaVersion = 2; return r; }, false},
        {"blank uid", [] { auto r = ClickCandidate(); r.Uid = "  "; return r; }, false},
        {"no placement", [] { auto r = ClickCandidate(); r.Placement = ""; return r; }, false},
        {"no run id", [] { auto r = ClickCandidate(); r.ProcessSessionId = ""; return r; }, false},
        {"unknown state", [] { auto r = ClickCandidate(); r.State = "Clicked"; return r; }, false},
        {"unknown provenance", [] { auto r = ClickCandidate(); r.Provenance = "gift"; return r; }, false},
        {"never displayed", [] { auto r = RewardCandidate(); r.DisplayedAtUtc = 0; r.RewardedAtUtc = 5; return r; }, false},
        {"negative eligible time", [] { auto r = RewardCandidate(); r.EligibleAtUtc = -1; return r; }, false},
        // state and provenance pairs
        {"click in state rewarded", [] { auto r = ClickCandidate(); r.State = "rewarded"; return r; }, false},
        {"reward in state eligible", [] { auto r = RewardCandidate(); r.State = "eligible"; return r; }, false},
        {"reward in state claiming", [] { auto r = RewardCandidate(); r.State = "claiming"; return r; }, true},
        {"reward in state clicked", [] { auto r = RewardCandidate(); r.State = "clicked"; return r; }, false},
        {"click with a reward time", [] { auto r = ClickCandidate(); r.RewardedAtUtc = DisplayedAt + 9; return r; }, false},
        {"rollback on a reward", [] { auto r = RewardCandidate(); r.ClockRollbackDetected = true; return r; }, false},
        {"rollback on a click", [] { auto r = ClickCandidate(); r.ClockRollbackDetected = true; return r; }, true},
        {"monotonic on a clicked click", [] { auto r = ClickCandidate(); r.AwayIntervalVerifiedByMonotonic = true; return r; }, false},
        {"monotonic on an eligible click", [] { auto r = EligibleClick(); r.AwayIntervalVerifiedByMonotonic = true; return r; }, true},
        // click ordering
        {"click before display", [] { return ClickCandidate(ClaimA, DisplayedAt - 1); }, false},
        {"clicked with a background time", [] { auto r = ClickCandidate(); r.BackgroundedAtUtc = DisplayedAt + 6; return r; }, false},
        {"backgrounded before the click", [] { auto r = EligibleClick(); r.State = "backgrounded"; r.EligibleAtUtc = 0; r.BackgroundedAtUtc = DisplayedAt + 4; return r; }, false},
        {"backgrounded with an eligible time", [] { auto r = EligibleClick(); r.State = "backgrounded"; return r; }, false},
        {"eligible 9 s after background", [] { auto r = EligibleClick(); r.EligibleAtUtc = DisplayedAt + 15; return r; }, false},
        {"eligible at the top of the range", [] { auto r = EligibleClick(); r.BackgroundedAtUtc = std::numeric_limits<std::int64_t>::max() - 3; r.EligibleAtUtc = std::numeric_limits<std::int64_t>::max(); return r; }, true},
        {"reward before display", [] { return RewardCandidate(ClaimA, DisplayedAt - 1); }, false},
        {"reward keeps click times", [] { auto r = RewardCandidate(); r.ClickedAtUtc = DisplayedAt + 5; r.BackgroundedAtUtc = DisplayedAt + 6; return r; }, true},
        {"reward: background without click", [] { auto r = RewardCandidate(); r.BackgroundedAtUtc = DisplayedAt + 6; return r; }, false},
        {"reward: eligible without background", [] { auto r = RewardCandidate(); r.ClickedAtUtc = DisplayedAt + 5; r.EligibleAtUtc = DisplayedAt + 20; return r; }, false},
        {"reward: eligible too soon", [] { auto r = RewardCandidate(); r.ClickedAtUtc = DisplayedAt + 5; r.BackgroundedAtUtc = DisplayedAt + 6; r.EligibleAtUtc = DisplayedAt + 10; return r; }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All rows report from this one line, so the name is what tells which of them failed.
        // EXPECT rather than ASSERT lets the remaining rows still run.
        EXPECT_EQ(Policy::IsStructurallyValid(c.make()), c.valid) << c.name;
    }
}

// Several rows match more than one rule, and their result proves the order. The mismatch row is
// also two lifetimes old, yet gives AccountMismatch, so the account is judged before the age. The
// vouched rollback row runs 100 s before the display and is still eligible, because the away time
// was verified by the monotonic clock.
TEST(PendingRewardClaimPolicy, EvaluateTakesTheFirstMatchingRule) {
    struct Case {
        const char* name;
        std::function<PendingRewardClaimRecord()> make;
        std::string uid;
        std::int64_t now;
        // Empty braces in a row mean that there is no reading. NaN has to count the same way, so
        // its row is decided by the wall clock and stays eligible.
        std::optional<double> monotonicAge;
        Decision decision;
        // Only the click that was never left for the background expects -1; the rollback rows also
        // give Wait, but with 0.
        std::int64_t wait;
    };
    // The end of the lifetime is exclusive: an age of ttl - 1 is still eligible and an age of
    // exactly ttl has expired. The monotonic rows check the same edge with ttl - 0.5 and ttl.
    const std::int64_t ttl = Policy::TimeToLiveSeconds;
    // clang-format off
    const auto rollbackVouched = [] { auto r = EligibleClick(); r.AwayIntervalVerifiedByMonotonic = true; return r; };
    const Case cases[] = {
        {"invalid", [] { auto r = RewardCandidate(); r.SchemaVersion = 0; return r; }, "user-1", DisplayedAt, {}, Decision::Invalid, 0},
        {"mismatch before expiry", [] { return RewardCandidate(); }, "user-2", DisplayedAt + ttl * 2, {}, Decision::AccountMismatch, 0},
        {"no current user", [] { return RewardCandidate(); }, "", DisplayedAt + 40, {}, Decision::AccountMismatch, 0},
        {"172,799 s old", [] { return RewardCandidate(); }, "user-1", DisplayedAt + ttl - 1, {}, Decision::Eligible, 0},
        {"172,800 s old", [] { return RewardCandidate(); }, "user-1", DisplayedAt + ttl, {}, Decision::Expired, 0},
        {"monotonic age expired", [] { return RewardCandidate(); }, "user-1", DisplayedAt + 40, double(ttl), Decision::Expired, 0},
        {"monotonic age just under", [] { return RewardCandidate(); }, "user-1", DisplayedAt + 40, ttl - 0.5, Decision::Eligible, 0},
        {"monotonic age not a number", [] { return RewardCandidate(); }, "user-1", DisplayedAt + 40, std::nan(""), Decision::Eligible, 0},
        {"clock rollback waits", [] { return EligibleClick(); }, "user-1", DisplayedAt - 100, {}, Decision::Wait, 0},
        {"rollback on a reward waits", [] { return RewardCandidate(); }, "user-1", DisplayedAt - 100, {}, Decision::Wait, 0},
        {"rollback vouched by monotonic", rollbackVouched, "user-1", DisplayedAt - 100, {}, Decision::Eligible, 0},
        {"detected rollback waits", [] { auto r = ClickCandidate(); r.ClockRollbackDetected = true; return r; }, "user-1", DisplayedAt + 40, {}, Decision::Wait, 0},
        {"eligible click", [] { return EligibleClick(); }, "user-1", DisplayedAt + 40, {}, Decision::Eligible, 0},
        {"clicked waits for the away time", [] { return ClickCandidate(); }, "user-1", DisplayedAt + 40, {}, Decision::Wait, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Evaluate takes a pointer, so the record needs a name and must live until the call is
        // over.
        const PendingRewardClaimRecord record = c.make();
        const Policy::Evaluation evaluation = Policy::Evaluate(&record, c.uid, c.now, c.monotonicAge);
        EXPECT_EQ(evaluation.decision, c.decision) << c.name;
        EXPECT_EQ(evaluation.waitSeconds, c.wait) << c.name;
    }
    // Null stands for "no claim stored" and has to be answered before any member is read.
    EXPECT_EQ(Policy::Evaluate(nullptr, "user-1", DisplayedAt).decision, Decision::Missing);
}

TEST(PendingRewardClaimPolicy, BackoffDoublesToAMinuteAndTheServerMayAskForLonger) {
    // Indexed by the attempt count. Doubling from 2 at one attempt gives 32 at five; six would
    // give 64, which the cap cuts to 60.
    const std::int32_t expected[] = {2, 2, 4, 8, 16, 32, 60, 60};
    for (std::int32_t attempts = 0; attempts <= 7; ++attempts) {
        EXPECT_EQ(Policy::RecoveryBackoffSeconds(attempts, 0), expected[attempts]) << "attempts " << attempts;
    }
    // Three attempts alone would wait 8 s. The server's 90 wins and is not cut to
    // MaxBackoffSeconds, while its 5 in the next check is too short to matter.
    EXPECT_EQ(Policy::RecoveryBackoffSeconds(3, 90), 90);
    EXPECT_EQ(Policy::RecoveryBackoffSeconds(3, 5), 8);
    // A negative retry-after must not shorten the wait, so the capped 60 s stay.
    EXPECT_EQ(Policy::RecoveryBackoffSeconds(7, -30), 60);
    // The extreme counts guard the arithmetic: a negative count falls back to the shortest wait,
    // and a huge one must reach the cap without overflowing on the way.
    EXPECT_EQ(Policy::RecoveryBackoffSeconds(std::numeric_limits<std::int32_t>::min(), 0), 2);
    EXPECT_EQ(Policy::RecoveryBackoffSeconds(std::numeric_limits<std::int32_t>::max(), 0), 60);
    EXPECT_TRUE(Policy::ShouldStartFreshCooldown(false));
    EXPECT_FALSE(Policy::ShouldStartFreshCooldown(true));
}

// The store relies on this check before it compares durations. An accepted NaN would slip through
// its "shorter than the delay" test, since each comparison with NaN is false, and an accepted
// infinite claim age would count as past the lifetime and clear a live claim.
TEST(PendingRewardClaimPolicy, MonotonicDurationsMustBeRealAndNotNegative) {
    // Zero is a real measurement, not a missing one; the limit lies just below it.
    EXPECT_TRUE(Policy::IsValidMonotonicDuration(0.0));
    EXPECT_TRUE(Policy::IsValidMonotonicDuration(12.5));
    EXPECT_FALSE(Policy::IsValidMonotonicDuration(std::nullopt));
    EXPECT_FALSE(Policy::IsValidMonotonicDuration(-0.1));
    EXPECT_FALSE(Policy::IsValidMonotonicDuration(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Policy::IsValidMonotonicDuration(std::nan("")));
}

}  // namespace
}  // namespace Hobnook::Ads
