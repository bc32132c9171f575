/*
 * Exercises sources, tokens and registrations together: callbacks count their runs in local
 * variables, and the tests compare those counts after cancelling. Most of it needs no scheduler,
 * because Cancel runs the callbacks before it returns; only the deadline test moves a
 * TestScheduler clock.
 */
#include "platform/async/CancellationSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/CanceledError.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;

TEST(Cancellation, CallbacksRunOnceOnCancelAndNotAfterTheirRegistrationEnds) {
    CancellationSource source;
    int kept = 0;
    int dropped = 0;
    CancellationRegistration keep = source.Token().Register([&] { ++kept; });
    {
        // This registration ends with the block, before the cancel, so its callback must already
        // be gone by then.
        CancellationRegistration gone = source.Token().Register([&] { ++dropped; });
    }
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);

    int late = 0;
    // The callback has run by the time Register returns, and the registration that comes back is
    // empty.
    CancellationRegistration afterwards = source.Token().Register([&] { ++late; });
    EXPECT_EQ(late, 1) << "registering on a cancelled token runs at once";
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), CanceledError);
}

// A default token has no shared state, so Register drops the callback and returns an empty
// registration.
TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    const CancellationToken none;
    int ran = 0;
    CancellationRegistration registration = none.Register([&] { ++ran; });
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_EQ(ran, 0);
}

TEST(Cancellation, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    struct Case {
        const char* name;
        int cancelParent;  // -1: cancel the linked source itself
        bool parentsCancelled;
    };
    const Case cases[] = {{"first parent", 0, true}, {"second parent", 1, true}, {"linked only", -1, false}};
    // Each case builds new sources, since a cancelled one cannot be reset. The last case cancels
    // the linked source and expects both parents to stay untouched.
    for (const Case& c : cases) {
        CancellationSource first;
        CancellationSource second;
        CancellationSource linked{first.Token(), second.Token()};
        if (c.cancelParent == 0) {
            first.Cancel();
        } else if (c.cancelParent == 1) {
            second.Cancel();
        } else {
            linked.Cancel();
        }
        EXPECT_TRUE(linked.IsCancellationRequested()) << c.name;
        EXPECT_EQ(first.IsCancellationRequested() || second.IsCancellationRequested(), c.parentsCancelled)
            << c.name;
    }
}

TEST(Cancellation, DestroyedLinkedSourceIsNoLongerReached) {
    CancellationSource parent;
    CancellationToken orphan;
    {
        CancellationSource linked{parent.Token()};
        // The token shares ownership of the state, so it can still be asked after its source is
        // destroyed. What the source takes with it is its registration on the parent.
        orphan = linked.Token();
    }
    parent.Cancel();
    EXPECT_FALSE(orphan.IsCancellationRequested());
}

TEST(Cancellation, CancelAfterFollowsTheClockAndTheLatestDeadline) {
    TestScheduler scheduler;
    CancellationSource source;
    source.CancelAfter(milliseconds(100));
    source.CancelAfter(milliseconds(500));
    // The clock passes 100 here, so the first timer does fire within this step; it must notice
    // that a later deadline replaced it. The next millisecond reaches 500.
    scheduler.Advance(milliseconds(499));
    EXPECT_FALSE(source.IsCancellationRequested()) << "the replaced deadline must not fire";
    scheduler.Advance(milliseconds(1));
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(Cancellation, ThrowingCallbackIsLoggedAndOthersStillRun) {
    Engine::LogCapture log;
    CancellationSource source;
    int ran = 0;
    // Registered first on purpose: callbacks run in order of registration, so the count from the
    // second one proves that the loop went on after the throw.
    CancellationRegistration bad =
        source.Token().Register([] { throw std::runtime_error("callback broke"); });
    CancellationRegistration good = source.Token().Register([&] { ++ran; });
    EXPECT_NO_THROW(source.Cancel());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("callback broke", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Platform::Async
