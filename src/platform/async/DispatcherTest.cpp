/*
 * Exercises the dispatcher on a clock moved by hand: batch and timer order, cancelling, throwing
 * work, posts from another thread, and the teardown of waiting coroutines. Task continuations go
 * to Dispatcher::Main(), so the teardown tests install a local dispatcher there before starting a
 * coroutine. They let it die at the end of an inner scope and then check counters that live
 * outside that scope.
 */
#include "platform/async/Dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/async/CanceledError.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/FakeClock.h"
#include "platform/async/Task.h"
#include "platform/engine/Log.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;

// Counts how often the frame holding it was torn down.
struct FrameWitness {
    int* destroyed;
    // Runs both when the frame ends normally and when it is destroyed while suspended, so the
    // counter must outlive the frame.
    ~FrameWitness() { ++*destroyed; }
};

// Runs at once up to the delay; the flag is set only if the frame is resumed after it.
Task<void> WaitOnATimer(int* destroyed, bool* resumed) {
    FrameWitness witness{destroyed};
    co_await Delay(milliseconds(60000));
    *resumed = true;
}

// Teardown reaches this frame through the inner one: destroying the inner frame abandons its task,
// and that task's abandon callback destroys this frame.
Task<int> AwaitTheWaiter(int* destroyed, bool* resumed) {
    FrameWitness witness{destroyed};
    co_await WaitOnATimer(destroyed, resumed);
    co_return 1;
}

TEST(Dispatcher, FramesStillWaitingOnItsTimersAreDestroyedWithIt) {
    FakeClock clock;
    int destroyed = 0;
    bool resumed = false;
    Task<int> outer;
    {
        Dispatcher dispatcher(clock);
        Dispatcher::SetMain(&dispatcher);
        outer = AwaitTheWaiter(&destroyed, &resumed);
        // The clock has not moved, so the 60000 ms timer cannot fire here.
        dispatcher.PumpUntilIdle();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(dispatcher.TimerCount(), 1u);
        Dispatcher::SetMain(nullptr);
    }
    EXPECT_EQ(destroyed, 2) << "the frame on the timer and the frame awaiting it";
    EXPECT_FALSE(resumed) << "torn down, never run on";
    // Abandoning does not finish a task, so its status stays Running.
    EXPECT_FALSE(outer.IsCompleted());
}

// Cancelled while its game stops: the resumption is queued, and nothing pumps again.
Task<void> WaitOnACancellableTimer(CancellationToken token, int* destroyed, bool* resumed) {
    FrameWitness witness{destroyed};
    try {
        // The cancellation is swallowed so that a resumed frame would go on to set the flag. A
        // false flag then proves that the frame never ran again, not that an exception left it
        // early.
        co_await Delay(milliseconds(60000), token);
    } catch (const CanceledError&) {
    }
    *resumed = true;
}

TEST(Dispatcher, AFrameWhoseResumptionWasQueuedButNeverRunIsDestroyedWithIt) {
    FakeClock clock;
    int destroyed = 0;
    bool resumed = false;
    CancellationSource stop;
    Task<void> waiting;
    {
        Dispatcher dispatcher(clock);
        Dispatcher::SetMain(&dispatcher);
        waiting = WaitOnACancellableTimer(stop.Token(), &destroyed, &resumed);
        dispatcher.PumpUntilIdle();
        // Ends the delay's task, which posts the awaiter's resumption instead of running it. No
        // pump follows, so the resumption is still queued when the dispatcher dies.
        stop.Cancel();
        EXPECT_TRUE(dispatcher.HasPendingWork()) << "the cancelled delay queued its awaiter";
        EXPECT_EQ(destroyed, 0);
        Dispatcher::SetMain(nullptr);
    }
    EXPECT_EQ(destroyed, 1) << "dropped with the queue, the frame is torn down";
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(waiting.IsCompleted());
}

TEST(Dispatcher, AFrameThatEndedIsLeftAloneAndWhatWasLeftIsDroppedUnrun) {
    FakeClock clock;
    int destroyed = 0;
    bool resumed = false;
    int ran = 0;
    int abandoned = 0;
    {
        Dispatcher dispatcher(clock);
        Dispatcher::SetMain(&dispatcher);
        const Task<void> waited = WaitOnATimer(&destroyed, &resumed);
        // Lands exactly on the deadline, which already counts as due.
        clock.Advance(milliseconds(60000));
        // A single Pump would not do: the resumption is posted while the timer's batch runs, so it
        // waits for the next pump.
        dispatcher.PumpUntilIdle();
        EXPECT_TRUE(waited.IsSucceeded());
        EXPECT_EQ(destroyed, 1);
        dispatcher.Post([&] { ++ran; });
        dispatcher.PostAfter(milliseconds(10), [&] { ++ran; });
        const Dispatcher::TimerId cancelled = dispatcher.PostAfter(
            milliseconds(10), [&] { ++ran; }, [&] { ++abandoned; });
        dispatcher.PostAfter(
            milliseconds(10), [&] { ++ran; }, [&] { ++abandoned; });
        // Erases the timer together with its abandon callback and runs neither. Of the four items
        // set above, that leaves one with an abandon callback, hence the count of 1 below.
        EXPECT_TRUE(dispatcher.CancelTimer(cancelled));
        Dispatcher::SetMain(nullptr);
    }
    EXPECT_EQ(destroyed, 1) << "an ended frame is never torn down again";
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(abandoned, 1) << "only the timer still held";
}

TEST(Dispatcher, PumpRunsWhatWasPostedBeforeItAndLeavesRepostsForTheNextFrame) {
    FakeClock clock;
    Dispatcher dispatcher(clock);
    std::vector<int> ran;
    dispatcher.Post([&] {
        ran.push_back(1);
        // Posted after the first batch was taken out, so it lands in the emptied queue: the first
        // pump returns 2 and the second returns 1.
        dispatcher.Post([&] { ran.push_back(3); });
    });
    dispatcher.Post([&] { ran.push_back(2); });

    EXPECT_EQ(dispatcher.Pump(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.Pump(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dispatcher.Pump(), 0);
}

TEST(Dispatcher, ThrowingWorkIsLoggedAndTheRestStillRuns) {
    Engine::LogCapture log;
    FakeClock clock;
    Dispatcher dispatcher(clock);
    bool laterRan = false;
    dispatcher.Post([] { throw std::runtime_error("boom in a frame"); });
    // An int is not a std::exception, so this takes the catch-all branch with its own message.
    dispatcher.Post([] { throw 7; });
    dispatcher.Post([&] { laterRan = true; });

    EXPECT_NO_THROW(dispatcher.Pump());
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.Contains("boom in a frame", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("non-standard exception", Engine::LogLevel::Error));
}

TEST(Dispatcher, TimersFireWhenDueInDeadlineOrderAndCanBeCancelled) {
    FakeClock clock;
    Dispatcher dispatcher(clock);
    std::vector<std::string> fired;
    dispatcher.PostAfter(milliseconds(300), [&] { fired.push_back("300"); });
    dispatcher.PostAfter(milliseconds(100), [&] { fired.push_back("100 first"); });
    // Same deadline as the timer before it, to show that ties fire in the order they were set.
    dispatcher.PostAfter(milliseconds(100), [&] { fired.push_back("100 second"); });
    const Dispatcher::TimerId dropped =
        dispatcher.PostAfter(milliseconds(200), [&] { fired.push_back("200"); });

    // One millisecond short of the earliest deadline.
    clock.Advance(milliseconds(99));
    dispatcher.Pump();
    EXPECT_TRUE(fired.empty());

    EXPECT_TRUE(dispatcher.CancelTimer(dropped));
    EXPECT_FALSE(dispatcher.CancelTimer(dropped));
    // The clock now stands at 99 + 300 = 399, past every remaining deadline, so one pump fires all
    // three timers.
    clock.Advance(milliseconds(300));
    dispatcher.Pump();
    EXPECT_EQ(fired, (std::vector<std::string>{"100 first", "100 second", "300"}));
    EXPECT_EQ(dispatcher.TimerCount(), 0u);
}

TEST(Dispatcher, WorkPostedFromOtherThreadsArrivesInOrder) {
    FakeClock clock;
    Dispatcher dispatcher(clock);
    std::vector<int> ran;
    // The thread only posts; the vector is filled and measured on the pumping thread, so it needs
    // no lock.
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            dispatcher.Post([&ran, i] { ran.push_back(i); });
        }
    });
    // The time-out is real time, since the fake clock never moves here.
    EXPECT_TRUE(dispatcher.PumpUntil([&] { return ran.size() == 100; }, milliseconds(5000)));
    poster.join();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
}

}  // namespace
}  // namespace Platform::Async
