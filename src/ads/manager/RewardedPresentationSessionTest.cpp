/*
 * Drives the session through display, claim, close and cleanup in several orders, with a claim
 * source the tests complete by hand and a test scheduler that runs queued continuations. The tests
 * check when the completion is set as well as what it holds.
 */
#include "ads/manager/RewardedPresentationSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/async/TestScheduler.h"

namespace Hobnook::Ads {
namespace {

using namespace std::chrono_literals;
using Platform::Async::TaskCompletionSource;

// The shared session has a blank skin id, no delay function, a map id and the match bonus on. The
// claim source stays open until a test sets it, so BeginClaim can leave a claim running.
class RewardedPresentationSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<RewardedPresentationSession> session =
        RewardedPresentationSession::Create("  ", {}, "map", true);
    Platform::Async::TestScheduler scheduler;
    TaskCompletionSource<RewardedAdResult> claim;
    const RewardedAdResult claimed{true, RewardClaimResolution::Succeeded, 5, 1};

    bool BeginClaim() {
        return session->TryBeginClaim(
            [this](const std::optional<std::string>&, const std::string&) { return claim.Task(); });
    }
};

TEST_F(RewardedPresentationSessionTest, KeepsBlankIdsAsNoneAndTheFirstClaimIdOnly) {
    EXPECT_FALSE(session->SkinId());
    EXPECT_EQ(session->MapId(), std::optional<std::string>("map"));
    EXPECT_FALSE(session->MarkDisplayed("", 100));
    EXPECT_FALSE(session->MarkDisplayed("abc", 0));
    EXPECT_TRUE(session->MarkDisplayed("abc", 100));
    // The same id is accepted again, but the later time 200 does not replace 100.
    EXPECT_TRUE(session->MarkDisplayed("abc", 200));
    EXPECT_FALSE(session->MarkDisplayed("other", 200));
    EXPECT_EQ(session->DisplayedAtUtc(), 100);
}

TEST_F(RewardedPresentationSessionTest, AClaimThatEndsWhileTheAdIsOpenIsDeliveredAtTheClose) {
    ASSERT_TRUE(BeginClaim());
    EXPECT_FALSE(BeginClaim());
    claim.TrySetResult(claimed);
    // The claim has ended but the ad has not closed, so the result is only stored.
    scheduler.RunUntilIdle();
    EXPECT_FALSE(session->Completion().IsCompleted());
    bool resumed = false;
    session->Completion().OnCompleted([&resumed] { resumed = true; });
    session->Close(5s);
    EXPECT_FALSE(resumed);  // waiters resume later, never inside Close
    scheduler.RunUntilIdle();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(session->Completion().Result(), claimed);
}

TEST_F(RewardedPresentationSessionTest, AClaimRunningAtTheCloseSettlesTheSessionWhenItEnds) {
    ASSERT_TRUE(BeginClaim());
    session->Close(5s);
    // Passing 60 seconds outlasts the 5 second window without effect, because a close with a
    // started claim opens no such window.
    scheduler.Advance(60s);
    EXPECT_FALSE(session->Completion().IsCompleted());
    claim.TrySetResult(claimed);
    scheduler.RunUntilIdle();
    EXPECT_EQ(session->Completion().Result(), claimed);
}

TEST_F(RewardedPresentationSessionTest, AThrowingFactoryGivesIndeterminateAndTerminalSessionsIgnoreTheRest) {
    ASSERT_TRUE(session->TryBeginClaim(
        [](const std::optional<std::string>&, const std::string&) -> Platform::Async::Task<RewardedAdResult> {
            throw std::runtime_error("offline");
        }));
    // The throw left a finished indeterminate claim, so the session settles without the 5 seconds
    // having to pass.
    session->Close(5s);
    scheduler.RunUntilIdle();
    EXPECT_EQ(session->Completion().Result(), RewardedAdResult::IndeterminateShown());
    // Both calls come after the session is terminal and must leave its result as it was.
    session->Complete(claimed);
    session->Cleanup();
    EXPECT_TRUE(session->IsTerminal());
    EXPECT_EQ(session->Completion().Result(), RewardedAdResult::IndeterminateShown());
}

TEST_F(RewardedPresentationSessionTest, CleanupEndsAnUnclaimedSessionNotShownAndLeavesARunningClaim) {
    session->Cleanup();
    scheduler.RunUntilIdle();
    EXPECT_EQ(session->Completion().Result(), RewardedAdResult::NotShown());

    const auto claiming = RewardedPresentationSession::Create("skin");
    ASSERT_TRUE(claiming->TryBeginClaim(
        [this](const std::optional<std::string>&, const std::string&) { return claim.Task(); }));
    // Cleanup only marks this session closed, so the completion stays open until the claim source
    // is set.
    claiming->Cleanup();
    scheduler.RunUntilIdle();
    EXPECT_FALSE(claiming->Completion().IsCompleted());
    claim.TrySetResult(claimed);
    scheduler.RunUntilIdle();
    EXPECT_EQ(claiming->Completion().Result(), claimed);
}

}  // namespace
}  // namespace Hobnook::Ads
