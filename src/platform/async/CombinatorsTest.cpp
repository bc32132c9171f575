/*
 * Tests the awaitable timers and the two combinators without real waiting. TestScheduler provides
 * the main dispatcher and a clock that moves only on Advance, while TaskCompletionSource supplies
 * tasks that a test ends, faults or abandons by hand. Checks made straight after such a call, with
 * no scheduler run between, also show that the end arrives inline.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/CanceledError.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/async/WhenAll.h"
#include "platform/async/WhenAny.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;

// Each delay starts only when the one before has ended, so the stamps are running sums. The clock
// is held by pointer and must outlive the task.
Task<std::vector<int>> StampAfterDelays(std::vector<int> delays, const FakeClock* clock) {
    std::vector<int> stamps;
    for (int delay : delays) {
        co_await Delay(milliseconds(delay));
        stamps.push_back(static_cast<int>(clock->Now().count()));
    }
    co_return stamps;
}

// Every pass suspends once, so a count of 3 takes three pumps and is still unfinished after two.
Task<int> CountFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    co_return frames;
}

TEST(Delay, EndsExactlyWhenTheClockReachesTheDeadline) {
    TestScheduler scheduler;
    Task<void> delay = Delay(milliseconds(100));
    scheduler.Advance(milliseconds(99));
    EXPECT_FALSE(delay.IsCompleted());
    scheduler.Advance(milliseconds(1));
    EXPECT_TRUE(delay.IsSucceeded());

    // Zero and negative delays have ended by the time the call returns, with no step of the clock.
    EXPECT_TRUE(Delay(milliseconds(0)).IsSucceeded());
    EXPECT_TRUE(Delay(milliseconds(-5)).IsSucceeded());
}

TEST(Delay, ChainedDelaysInsideOneStepFireAtTheirOwnTimes) {
    TestScheduler scheduler;
    Task<std::vector<int>> stamps = StampAfterDelays({50, 200, 16}, &scheduler.Clock());
    // One big step covers all three delays, yet the stamps are 50, 50 + 200 = 250 and 250 + 16 =
    // 266. The clock therefore has to stand at each deadline as its timer fires; if it jumped
    // straight to the end, the stamps would read 1000.
    scheduler.Advance(milliseconds(1000));
    ASSERT_TRUE(stamps.IsSucceeded());
    EXPECT_EQ(stamps.Result(), (std::vector<int>{50, 250, 266}));
}

TEST(Delay, CancellationEndsItCancelledAndDropsTheTimer) {
    TestScheduler scheduler;
    CancellationSource source;
    Task<void> delay = Delay(milliseconds(60000), source.Token());
    EXPECT_EQ(scheduler.Dispatcher().TimerCount(), 1u);
    source.Cancel();
    // No scheduler run is needed, because the callback registered by Delay ends the task inside
    // Cancel. It then drops the timer, which would otherwise stay queued for the full minute.
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_EQ(scheduler.Dispatcher().TimerCount(), 0u);

    EXPECT_TRUE(Delay(milliseconds(10), source.Token()).IsCanceled()) << "already cancelled token";
    // Registering on a cancelled token runs the callback at once, so this task ends within the
    // call.
    EXPECT_TRUE(WhenCanceled(source.Token()).IsCanceled());
}

TEST(NextFrame, ResumesOnePumpLater) {
    TestScheduler scheduler;
    Task<int> frames = CountFrames(3);
    scheduler.RunFrame();
    scheduler.RunFrame();
    EXPECT_FALSE(frames.IsCompleted());
    scheduler.RunFrame();
    EXPECT_EQ(frames.Result(), 3);
}

TEST(WhenAny, FirstToEndWinsAndTheLoserRunsOnUnobserved) {
    TestScheduler scheduler;
    struct Case {
        const char* name;
        int answerAfterMs;  // when the operation answers; the time-out is 10 s
        std::size_t winner;
    };
    // The answers fall one millisecond either side of the 10000 ms time-out, and the expected
    // value is the winner's index in the list given to WhenAny.
    const Case cases[] = {{"answer first", 9999, 0}, {"time-out first", 10001, 1}};
    for (const Case& c : cases) {
        TaskCompletionSource<bool> operation;
        Task<std::size_t> race = WhenAny({operation.Task(), Delay(milliseconds(10000))});
        // The lambda takes parameters and captures nothing. Parameters are copied into the
        // coroutine frame, whereas captures would live in the temporary lambda object, which is
        // gone after this statement while the body still waits on its delay.
        Task<void> answer = [](TaskCompletionSource<bool> op, int after) -> Task<void> {
            co_await Delay(milliseconds(after));
            op.TrySetResult(true);
        }(operation, c.answerAfterMs);
        // 10100 lies past both deadlines in either case, so the loser has time to end as well.
        scheduler.Advance(milliseconds(10100));
        ASSERT_TRUE(race.IsSucceeded()) << c.name;
        EXPECT_EQ(race.Result(), c.winner) << c.name;
        EXPECT_TRUE(operation.Task().IsSucceeded()) << c.name << ": the loser still ends";
    }
}

TEST(WhenAny, AFaultedTaskCountsAsEndedAndAnEmptyListFails) {
    TestScheduler scheduler;
    TaskCompletionSource<int> failing;
    TaskCompletionSource<int> pending;
    // The task that never ends comes first, so the result 1 can only come from the faulted one.
    // The race itself succeeds: it reports which task ended and does not pass the fault on.
    Task<std::size_t> race = WhenAny({pending.Task(), failing.Task()});
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    scheduler.RunUntilIdle();
    EXPECT_EQ(race.Result(), 1u);
    EXPECT_THROW(WhenAny({}).Result(), std::invalid_argument);
}

// Counts how often an awaiting frame goes away. Its destructor runs when the coroutine finishes or
// when its suspended frame is destroyed; the test tells these apart by checking that the task did
// not complete.
struct RaceWitness {
    int* destroyed;
    ~RaceWitness() { ++*destroyed; }
};

Task<void> AwaitTheRace(Task<void> race, int* destroyed) {
    RaceWitness witness{destroyed};
    co_await race;
}

Task<void> AwaitTheFirst(Task<std::size_t> race, int* destroyed) {
    RaceWitness witness{destroyed};
    co_await race;
}

TEST(WhenAll, AFrameRacingTimersIsTornDownWithTheDispatcherOnlyWhenTheRaceCanNeverEnd) {
    struct Case {
        const char* name;
        bool all;
        bool otherIsATimer;
        int destroyed;
    };
    // WhenAll can never end once a single racer is abandoned, so one lost timer is enough to
    // destroy the frame. WhenAny is lost only when all its racers are, so the frame survives in
    // the third case, where the other task could still win.
    const Case cases[] = {
        {"all of a timer and a task nobody ends", true, false, 1},
        {"any of two timers", false, true, 1},
        {"any of a timer and a task that may still end", false, false, 0},
    };
    for (const Case& c : cases) {
        int destroyed = 0;
        TaskCompletionSource<void> other;
        Task<void> waiting;
        {
            // The scheduler lives in this inner block so that its destruction, with the timers
            // unfired, abandons the delays. The waiting task and the other source are declared
            // outside and outlive it.
            TestScheduler scheduler;
            const Task<void> second = c.otherIsATimer ? Delay(milliseconds(900)) : other.Task();
            const std::vector<TaskHandle> racers{Delay(milliseconds(500)), second};
            waiting = c.all ? AwaitTheRace(WhenAll(racers), &destroyed)
                            : AwaitTheFirst(WhenAny(racers), &destroyed);
            scheduler.RunUntilIdle();
            EXPECT_EQ(destroyed, 0) << c.name;
        }
        EXPECT_EQ(destroyed, c.destroyed) << c.name;
        EXPECT_FALSE(waiting.IsCompleted()) << c.name;
        // Once the task that might have ended never will, the waiting frame goes as well.
        other.Abandon();
        // In the first two cases the frame was already gone, so the count staying at 1 also shows
        // that it is not destroyed twice.
        EXPECT_EQ(destroyed, 1) << c.name;
    }
}

TEST(WhenAll, WaitsForEveryTaskAndKeepsListOrder) {
    TestScheduler scheduler;
    std::vector<TaskCompletionSource<int>> sources(6);
    std::vector<Task<int>> tasks;
    for (const auto& source : sources) {
        tasks.push_back(source.Task());
    }
    Task<std::vector<int>> all = WhenAll(tasks);
    // The tasks end from 5 down to 1 and 0 comes last, so a result in list order cannot simply be
    // the order of completion.
    for (int i = 5; i >= 1; --i) {
        sources[static_cast<std::size_t>(i)].TrySetResult(i * 10);
    }
    scheduler.RunUntilIdle();
    EXPECT_FALSE(all.IsCompleted());
    sources[0].TrySetResult(0);
    scheduler.RunUntilIdle();
    EXPECT_EQ(all.Result(), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    // With nothing to wait for, an empty list succeeds at once.
    EXPECT_TRUE(WhenAll(std::vector<TaskHandle>{}).IsSucceeded());
}

TEST(WhenAll, EndsWithTheFirstFaultInListOrderOnlyAfterAllEnded) {
    TestScheduler scheduler;
    TaskCompletionSource<int> ok;
    TaskCompletionSource<int> canceled;
    TaskCompletionSource<int> faulted;
    TaskCompletionSource<int> last;
    // The cancelled task stands before the faulted one, yet the fault decides the outcome. The
    // last task is still open, which holds the whole back even though the failure is already
    // known.
    Task<void> all = WhenAll({ok.Task(), canceled.Task(), faulted.Task(), last.Task()});
    ok.TrySetResult(1);
    canceled.TrySetCanceled();
    faulted.TrySetException(std::make_exception_ptr(std::out_of_range("third")));
    scheduler.RunUntilIdle();
    EXPECT_FALSE(all.IsCompleted());
    last.TrySetResult(4);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::out_of_range);

    TaskCompletionSource<int> alsoCanceled;
    // With no fault in the list, a cancellation outranks the successful result.
    Task<void> onlyCanceled = WhenAll({FromResult(1), alsoCanceled.Task()});
    alsoCanceled.TrySetCanceled();
    EXPECT_TRUE(onlyCanceled.IsCanceled());
}

}  // namespace
}  // namespace Platform::Async
