/*
 * Checks the session's two rules with a test scheduler that runs the waiting coroutines: the first
 * real answer stays, and abandonment needs a timed-out wait plus focus.
 */
#include "ads/manager/InterstitialPresentationSession.h"

#include <gtest/gtest.h>

#include "platform/async/TestScheduler.h"

namespace Hobnook::Ads {
namespace {

TEST(InterstitialPresentationSession, TheFirstAnswerWinsAndPendingIsNoAnswer) {
    Platform::Async::TestScheduler scheduler;
    InterstitialPresentationSession session;
    session.Complete(InterstitialCompletion::Pending);
    EXPECT_FALSE(session.IsComplete());
    session.Complete(InterstitialCompletion::Failed);
    session.Complete(InterstitialCompletion::Closed);
    // Nothing sets this deadline; the wait does not need it, because an answer that is already in
    // skips the race.
    auto wait = session.WaitAsync(Platform::Async::TaskCompletionSource<void>().Task());
    scheduler.RunUntilIdle();
    EXPECT_EQ(wait.Result(), InterstitialCompletion::Failed);
}

TEST(InterstitialPresentationSession, OnlyATimedOutUnansweredSessionWithFocusIsAbandoned) {
    Platform::Async::TestScheduler scheduler;
    InterstitialPresentationSession session;
    EXPECT_FALSE(session.AcknowledgeReturnFromUserInput(true));  // not timed out yet
    Platform::Async::TaskCompletionSource<void> deadline;
    auto wait = session.WaitAsync(deadline.Task());
    deadline.TrySetResult();
    scheduler.RunUntilIdle();
    EXPECT_EQ(wait.Result(), InterstitialCompletion::Pending);
    EXPECT_TRUE(session.TimedOut());
    EXPECT_FALSE(session.AcknowledgeReturnFromUserInput(false));
    EXPECT_TRUE(session.AcknowledgeReturnFromUserInput(true));
    // The acknowledgement above completed the session, so a second one finds an answer and returns
    // false.
    EXPECT_FALSE(session.AcknowledgeReturnFromUserInput(true));
    // Closed comes after Abandoned and is dropped, so the second wait returns Abandoned even
    // though the session is still marked as timed out.
    session.Complete(InterstitialCompletion::Closed);
    auto again = session.WaitAsync(Platform::Async::TaskCompletionSource<void>().Task());
    scheduler.RunUntilIdle();
    EXPECT_EQ(again.Result(), InterstitialCompletion::Abandoned);
}

}  // namespace
}  // namespace Hobnook::Ads
