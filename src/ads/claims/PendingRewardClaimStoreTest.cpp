/*
 * Drives the claim store through its public operations over a persistence held in memory and
 * checks what each call returns, what Load then gives and what text the persistence holds. Times
 * are passed in as fixed offsets from one display time, so the limits can be tested to the second
 * without a real clock. The usual path is a stored click, a focus loss, a return and then an
 * eligible or dropped claim; the reward tests start at EnsureRewarded instead. Two failure
 * switches of the persistence separate a save that throws from a write that is reported as not
 * lasting.
 */
#include "ads/claims/PendingRewardClaimStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimTestRecords.h"
#include "platform/engine/Log.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;
using Decision = PendingRewardClaimDecision;

// GoogleTest builds a new fixture for each test, so no record, counter or log line carries over.
// Inside a loop over cases a test has to reset these itself.
class PendingRewardClaimStoreTest : public ::testing::Test {
protected:
    // A click stored and the app left one second after it.
    void StoreBackgroundedClick() {
        // A failed ASSERT returns from this helper only; the calling test runs on. The focus loss
        // at DisplayedAt + 6 is the base of the away times below: a return at DisplayedAt + 20 is
        // 14 s away.
        ASSERT_TRUE(store.TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
        ASSERT_TRUE(store.MarkBackgrounded(ClaimA, DisplayedAt + 6));
    }

    std::shared_ptr<MemoryPendingRewardClaimPersistence> persistence =
        std::make_shared<MemoryPendingRewardClaimPersistence>();
    // Members are initialised in the order they are declared, so persistence has to stay above the
    // store built from it. Both share the object, which lets a test change or inspect the text
    // behind the store's back.
    PendingRewardClaimStore store{persistence};
    Platform::Engine::LogCapture log;
};

TEST_F(PendingRewardClaimStoreTest, NeedsItsPersistence) {
    EXPECT_THROW(PendingRewardClaimStore(nullptr), std::invalid_argument);
}

TEST_F(PendingRewardClaimStoreTest, UnreadableOrInconsistentTextIsClearedWithAReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Each text fails at a different check, and the reason tells which one. The third is blanks
    // followed by valid JSON, MaxTextBytes + 3 bytes in all, so its length is what must be
    // reported, not a parse error.
    const Case cases[] = {
        {"{broken", "not JSON"},
        {R"({"uid":123})", "\"uid\" is not a text"},
        {std::string(PendingRewardClaimRecord::MaxTextBytes + 1, ' ') + "{}", "longer than"},
        // a 31-character claim id and a "g" in the id make the record inconsistent
        {ClickCandidate(std::string(ClaimA).substr(1)).ToJson(), "not consistent"},
        {ClickCandidate("0123456789abcdef0123456789abcdeg").ToJson(), "not consistent"},
    };
    for (const Case& c : cases) {
        persistence->SetText(c.text);
        // The last two cases share a reason; without this the fourth case's warning would satisfy
        // the check of the fifth.
        log.Clear();
        // Load is not a pure read: it clears the bad text itself, which the next check sees in the
        // persistence.
        EXPECT_FALSE(store.Load().has_value()) << c.reason;
        EXPECT_EQ(persistence->Text(), "") << c.reason;
        EXPECT_TRUE(log.Contains(c.reason, Platform::Engine::LogLevel::Warning)) << c.reason;
    }
    persistence->SetText("   ");
    EXPECT_FALSE(store.Load().has_value());
    // One clear for each of the five cases above and none for the blank text, so the count stays
    // at 5.
    EXPECT_EQ(persistence->ClearCount(), 5) << "blank text is simply no record";
}

TEST_F(PendingRewardClaimStoreTest, AwayNineSecondsDropsTheClickAndTenMakesItEligible) {
    StoreBackgroundedClick();
    // Wait alone does not tell whether the click survived, since a clock rollback also answers
    // Wait but keeps the record. The reload shows that 9 s away dropped it, which also frees the
    // store for the same claim again.
    EXPECT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 6 + 9), Decision::Wait);
    EXPECT_FALSE(store.Load().has_value());

    StoreBackgroundedClick();
    EXPECT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 6 + 10), Decision::Eligible);
    const auto record = store.Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->State, "eligible");
    EXPECT_EQ(record->EligibleAtUtc, DisplayedAt + 6 + 10);
    // No monotonic time was passed, so the 10 s rest on the wall clock alone.
    EXPECT_FALSE(record->AwayIntervalVerifiedByMonotonic);
}

TEST_F(PendingRewardClaimStoreTest, ARollbackWaitsUnlessTheMonotonicClockVouchesForTheAwayTime) {
    StoreBackgroundedClick();
    // The return lies 3606 s before the focus loss, so the wall clock gives no usable away time.
    // The click is flagged and kept rather than dropped as a short absence, and it moves from
    // RunOne to RunTwo.
    EXPECT_EQ(store.CompleteAwayInterval(RunTwo, DisplayedAt - 3600), Decision::Wait);
    auto record = store.Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->ClockRollbackDetected);
    EXPECT_EQ(record->State, "backgrounded");
    EXPECT_EQ(record->ProcessSessionId, RunTwo);
    // By the wall clock this would be 94 s away, well over the limit, but the stored rollback flag
    // still blocks it.
    EXPECT_EQ(store.CompleteAwayInterval(RunTwo, DisplayedAt + 100), Decision::Wait)
        << "the wall clock is not trusted again";

    // The wall clock is still an hour behind; the 12 s measured by the monotonic clock meet the 10
    // s limit, clear the flag and mark the interval as verified.
    EXPECT_EQ(store.CompleteAwayInterval(RunTwo, DisplayedAt - 3600, 12.0, 30.0), Decision::Eligible);
    record = store.Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->ClockRollbackDetected);
    EXPECT_TRUE(record->AwayIntervalVerifiedByMonotonic);
    // Evaluate gets the same rolled-back time, before the display, and must still accept the claim
    // because its away time was verified.
    EXPECT_EQ(PendingRewardClaimPolicy::Evaluate(&*record, "user-1", DisplayedAt - 3600).decision,
              Decision::Eligible);
}

TEST_F(PendingRewardClaimStoreTest, TheMonotonicAwayTimeWinsAndItsAgeExpires) {
    StoreBackgroundedClick();
    // The wall clock says an hour, the monotonic clock 4 s: the clock was moved forward.
    EXPECT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 3600, 4.0, 10.0), Decision::Wait);
    EXPECT_FALSE(store.Load().has_value());

    StoreBackgroundedClick();
    // Both clocks agree on 14 s away (20 - 6), which would qualify, but the claim's age is checked
    // too: 172800 s, or 48 hours, already counts as expired. The claim is cleared, so the repeated
    // call finds it missing.
    EXPECT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 20, 14.0, 172800.0), Decision::Expired);
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 20), Decision::Missing);
}

TEST_F(PendingRewardClaimStoreTest, ANewRunAdoptsAClickLeftLongEnoughAgo) {
    struct Case {
        const char* name;
        bool backgrounded;
        std::int64_t now;
        Decision decision;
        bool kept;
    };
    // Away time runs from the focus loss at DisplayedAt + 7 when there was one, else from the
    // click at DisplayedAt + 5. A clock before the display ends the claim here, whereas
    // CompleteAwayInterval keeps such a click and waits.
    const Case cases[] = {
        {"clicked, 9 s after the click", false, DisplayedAt + 5 + 9, Decision::Wait, false},
        {"clicked, 10 s after the click", false, DisplayedAt + 5 + 10, Decision::Eligible, true},
        {"backgrounded, 10 s after the focus loss", true, DisplayedAt + 7 + 10, Decision::Eligible, true},
        {"backgrounded, 9 s after the focus loss", true, DisplayedAt + 7 + 9, Decision::Wait, false},
        {"clock before the display", false, DisplayedAt - 1, Decision::Expired, false},
    };
    for (const Case& c : cases) {
        // An eligible claim kept by the case before has the same id, so TryCreateClicked would
        // report success without storing a fresh click.
        store.Clear();
        ASSERT_TRUE(store.TryCreateClicked(ClickCandidate(), DisplayedAt + 5)) << c.name;
        if (c.backgrounded) {
            ASSERT_TRUE(store.MarkBackgrounded(ClaimA, DisplayedAt + 7)) << c.name;
        }
        EXPECT_EQ(store.PrepareForProcess(RunTwo, c.now), c.decision) << c.name;
        const auto record = store.Load();
        ASSERT_EQ(record.has_value(), c.kept) << c.name;
        if (record) {
            EXPECT_EQ(record->ProcessSessionId, RunTwo) << c.name;
            EXPECT_EQ(record->State, "eligible") << c.name;
            // Eligibility is dated to the moment the 10 s were full, not to the start of the new
            // run.
            EXPECT_EQ(record->EligibleAtUtc, record->BackgroundedAtUtc + 10) << c.name;
            // A click without a recorded focus loss takes its click time as the background time:
            // DisplayedAt + 5, hence eligible at DisplayedAt + 15.
            EXPECT_EQ(record->BackgroundedAtUtc, c.backgrounded ? DisplayedAt + 7 : DisplayedAt + 5)
                << c.name;
        }
    }
    // The run that owns the record only evaluates it.
    store.Clear();
    ASSERT_TRUE(store.TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
    // The candidate carries RunOne, so this is no adoption: even 95 s after the click it stays a
    // plain click, because no absence was recorded.
    EXPECT_EQ(store.PrepareForProcess(RunOne, DisplayedAt + 100), Decision::Wait);
    EXPECT_EQ(store.Load()->State, "clicked");
}

TEST_F(PendingRewardClaimStoreTest, EnsureRewardedNeverOverwritesAnotherClaimAndKeepsClickTimes) {
    StoreBackgroundedClick();
    ASSERT_TRUE(store.MarkClaiming(ClaimA) == false) << "a click that has not qualified is never claimed";

    EXPECT_FALSE(store.EnsureRewarded(RewardCandidate(ClaimB)));
    EXPECT_EQ(store.Load()->ClaimId, ClaimA);

    // The candidate has no click or background time of its own; the two checked below can only
    // come from the stored click that it promotes.
    EXPECT_TRUE(store.EnsureRewarded(RewardCandidate(ClaimA, DisplayedAt + 30)));
    const auto record = store.Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Provenance, "rewarded");
    EXPECT_EQ(record->State, "rewarded");
    EXPECT_EQ(record->ClickedAtUtc, DisplayedAt + 5);
    EXPECT_EQ(record->BackgroundedAtUtc, DisplayedAt + 6);
    EXPECT_EQ(record->RewardedAtUtc, DisplayedAt + 30);

    // Attempts survive a repeated reward callback; a reward time before the display is raised.
    EXPECT_TRUE(store.MarkClaiming(ClaimA));
    EXPECT_TRUE(store.MarkClaiming(ClaimA));
    // The candidate brings a reward time of 0 and sets no attempts. The stored count of 2 must
    // survive, and the time is lifted to DisplayedAt.
    EXPECT_TRUE(store.EnsureRewarded(RewardCandidate(ClaimA, 0)));
    EXPECT_EQ(store.Load()->AttemptCount, 2);
    EXPECT_EQ(store.Load()->RewardedAtUtc, DisplayedAt);

    PendingRewardClaimRecord broken = RewardCandidate(ClaimB);
    broken.Uid = "";
    // With the store empty, the refusal below must come from the missing Uid and not from a
    // different claim being in the way.
    store.Clear();
    EXPECT_FALSE(store.EnsureRewarded(broken));
    EXPECT_FALSE(store.Load().has_value());
}

TEST_F(PendingRewardClaimStoreTest, ASecondClickOnlyReplacesAClaimThatIsGone) {
    ASSERT_TRUE(store.TryCreateClicked(ClickCandidate(ClaimA), DisplayedAt + 5));
    // Taken after the first store, so an unchanged count proves that the repeated click caused no
    // save.
    const int saves = persistence->SaveCount();
    EXPECT_TRUE(store.TryCreateClicked(ClickCandidate(ClaimA), DisplayedAt + 6))
        << "the same claim is already stored";
    EXPECT_EQ(persistence->SaveCount(), saves) << "and is not written again";

    StoreBackgroundedClick();
    ASSERT_EQ(store.CompleteAwayInterval(RunOne, DisplayedAt + 20), Decision::Eligible);
    // ClaimA is eligible, unexpired and of the same account, so none of the grounds for replacing
    // it applies.
    EXPECT_FALSE(store.TryCreateClicked(ClickCandidate(ClaimB, DisplayedAt + 30), DisplayedAt + 30));
    EXPECT_EQ(store.Load()->ClaimId, ClaimA);

    PendingRewardClaimRecord otherUser = ClickCandidate(ClaimB, DisplayedAt + 30);
    otherUser.Uid = "user-2";
    // The other account's click may push out this claim because it came from a click; the next
    // test shows that a rewarded claim holds out until it expires.
    EXPECT_TRUE(store.TryCreateClicked(otherUser, DisplayedAt + 30));
    EXPECT_EQ(store.Load()->ClaimId, ClaimB);

    // Same account as the stored ClaimB, so expiry is the one ground left. The age counts from the
    // display: 172801 s, past the limit, while from ClaimB's click it would be just 172771 s. The
    // candidate's own display time moves along, or it would be as old as the claim it replaces.
    PendingRewardClaimRecord later = ClickCandidate(ClaimA, DisplayedAt + 172800 + 1);
    later.Uid = "user-2";
    later.DisplayedAtUtc = DisplayedAt + 172800;
    EXPECT_TRUE(store.TryCreateClicked(later, DisplayedAt + 172800 + 1)) << "an expired claim gives way";
    EXPECT_EQ(store.Load()->ClaimId, ClaimA);
    EXPECT_FALSE(store.TryCreateClicked(ClickCandidate("not-a-claim-id"), DisplayedAt + 5));
}

TEST_F(PendingRewardClaimStoreTest, AnotherAccountsClickNeverReplacesARewardedClaimBeforeItExpires) {
    for (const char* state : {"rewarded", "claiming"}) {
        SCOPED_TRACE(state);
        // The first pass ends with user-2's ClaimB stored, which would make EnsureRewarded refuse
        // ClaimA in the second.
        store.Clear();
        ASSERT_TRUE(store.EnsureRewarded(RewardCandidate(ClaimA)));
        if (std::string(state) == "claiming") {
            ASSERT_TRUE(store.MarkClaiming(ClaimA));
        }
        PendingRewardClaimRecord otherUser = ClickCandidate(ClaimB, DisplayedAt + 40);
        otherUser.Uid = "user-2";
        EXPECT_FALSE(store.TryCreateClicked(otherUser, DisplayedAt + 40));
        ASSERT_TRUE(store.Load().has_value());
        EXPECT_EQ(store.Load()->ClaimId, ClaimA) << "user 1's reward is kept for user 1";
        EXPECT_EQ(store.Load()->Uid, "user-1");

        // Rewarded and claiming records obey the same age limit: at 172801 s after the display the
        // other account's click gets through.
        PendingRewardClaimRecord later = ClickCandidate(ClaimB, DisplayedAt + 172800 + 1);
        later.Uid = "user-2";
        later.DisplayedAtUtc = DisplayedAt + 172800;
        EXPECT_TRUE(store.TryCreateClicked(later, DisplayedAt + 172800 + 1)) << "an expired reward gives way";
        EXPECT_EQ(store.Load()->ClaimId, ClaimB);
    }
}

TEST_F(PendingRewardClaimStoreTest, ClearsOnlyWhatMatches) {
    StoreBackgroundedClick();
    EXPECT_FALSE(store.ClearUnqualifiedClick(ClaimA)) << "a backgrounded click may still qualify";
    EXPECT_FALSE(store.ClearIfMatches(ClaimB));
    // The stored record has the provenance "click", so a matching id is not enough when the caller
    // expects a reward.
    EXPECT_FALSE(store.ClearIfMatches(ClaimA, "rewarded"));
    EXPECT_TRUE(store.ClearIfMatches(ClaimA, "click"));
    EXPECT_FALSE(store.Load().has_value());

    ASSERT_TRUE(store.TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
    EXPECT_TRUE(store.ClearUnqualifiedClick(ClaimA));
    // Nothing is stored any more, and clearing nothing counts as no match.
    EXPECT_FALSE(store.ClearIfMatches(ClaimA));
}

TEST_F(PendingRewardClaimStoreTest, MarkClaimingCountsAttemptsOfClaimableRecords) {
    ASSERT_TRUE(store.EnsureRewarded(RewardCandidate()));
    // A foreign id is refused and not counted, so the total below is 2 and not 3.
    EXPECT_FALSE(store.MarkClaiming(ClaimB));
    EXPECT_TRUE(store.MarkClaiming(ClaimA));
    EXPECT_TRUE(store.MarkClaiming(ClaimA));
    const auto record = store.Load();
    EXPECT_EQ(record->State, "claiming");
    EXPECT_EQ(record->AttemptCount, 2);
    EXPECT_EQ(PendingRewardClaimPolicy::RecoveryBackoffSeconds(record->AttemptCount, 0), 4);
}

TEST_F(PendingRewardClaimStoreTest, APersistenceFailureReachesTheCallerAndTheStoreStaysUsable) {
    // This switch makes a save throw; FailWrites in the next test lets the save return and report
    // that the text did not last.
    persistence->FailSaves(true);
    EXPECT_THROW(store.EnsureRewarded(RewardCandidate()), std::runtime_error);
    persistence->FailSaves(false);
    EXPECT_TRUE(store.EnsureRewarded(RewardCandidate())) << "the lock was released";
}

TEST_F(PendingRewardClaimStoreTest, AWriteThatDidNotLastIsReportedKeptAndWrittenAgain) {
    persistence->FailWrites(true);
    // False means not on disk, not rejected: the persistence stays empty while Load answers from
    // the text the store kept.
    EXPECT_FALSE(store.EnsureRewarded(RewardCandidate())) << "the reward is not on the disk";
    EXPECT_TRUE(store.HasUnsavedWrite());
    EXPECT_EQ(persistence->Text(), "");
    const auto kept = store.Load();
    ASSERT_TRUE(kept.has_value()) << "the store keeps the claim in memory";
    EXPECT_EQ(kept->ClaimId, ClaimA);
    EXPECT_EQ(kept->Provenance, "rewarded");
    EXPECT_FALSE(store.EnsureRewarded(RewardCandidate())) << "still not on the disk";
    // Reports false for the same reason, yet the attempt is counted in the kept record; the count
    // of 1 after the retry depends on it.
    EXPECT_FALSE(store.MarkClaiming(ClaimA));
    EXPECT_FALSE(store.RetryUnsavedWrite());
    EXPECT_TRUE(log.Contains("did not reach the disk", Platform::Engine::LogLevel::Error));

    persistence->FailWrites(false);
    EXPECT_TRUE(store.RetryUnsavedWrite());
    EXPECT_FALSE(store.HasUnsavedWrite());
    EXPECT_EQ(persistence->Text(), store.Load()->ToJson());
    EXPECT_EQ(store.Load()->AttemptCount, 1) << "the attempt counted while the disk refused is kept";
    EXPECT_TRUE(store.RetryUnsavedWrite()) << "nothing waits";

    persistence->FailWrites(true);
    // The clear is what waits now. Load must already answer with no record, although the clear has
    // not reached the disk.
    EXPECT_FALSE(store.ClearIfMatches(ClaimA));
    EXPECT_FALSE(store.Load().has_value()) << "cleared in memory";
    persistence->FailWrites(false);
    // The order matters: if the waiting clear were not written first, ClaimA's unexpired reward of
    // the same account would make the store refuse ClaimB.
    EXPECT_TRUE(store.TryCreateClicked(ClickCandidate(ClaimB), DisplayedAt + 5))
        << "the next operation writes the clear first";
    EXPECT_EQ(store.Load()->ClaimId, ClaimB);
    EXPECT_FALSE(store.HasUnsavedWrite());
}

TEST_F(PendingRewardClaimStoreTest, ConcurrentAttemptsAreCountedWithoutLosingAny) {
    // The SDK's callbacks, the focus events and the recovery loop may reach the store from
    // different threads; each read-modify-write must see the one before it.
    ASSERT_TRUE(store.EnsureRewarded(RewardCandidate()));
    constexpr int Threads = 4;
    constexpr int AttemptsEach = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // Each thread mixes both operations, so an attempt could get lost in two ways: two
        // increments from the same old count, or a repeated reward writing back a record read
        // before another thread's attempt. The sum must be 4 * 100 = 400.
        threads.emplace_back([this] {
            for (int i = 0; i < AttemptsEach; ++i) {
                store.MarkClaiming(ClaimA);
                store.EnsureRewarded(RewardCandidate());
            }
        });
    }
    // All threads must end before the count is read and before the vector goes, since destroying a
    // joinable std::thread terminates the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(store.Load()->AttemptCount, Threads * AttemptsEach);
}

}  // namespace
}  // namespace Hobnook::Ads
