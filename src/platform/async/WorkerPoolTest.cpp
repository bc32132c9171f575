/*
 * Tests the pool with real threads. Where the order of events matters, promises and futures hold a
 * job at a known point, so the tests do not depend on sleeps. Tests that look at tasks pump the
 * scheduler until the task has ended, and those with posted jobs wait on a condition variable
 * instead, because Post gives no task back.
 */
#include "platform/async/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;
// Bounds the waits that would otherwise hang when a job gets lost.
constexpr milliseconds SafetyTimeout(10000);

// Has no lock: the job writes its thread before its task ends, and the test reads only after the
// waiter has completed.
struct Observed {
    std::thread::id jobThread;
    std::thread::id resumeThread;
    int value = 0;
};

// Stores the thread after the co_await, so it records where the coroutine was resumed, not where
// it was started.
Task<void> AwaitJob(Task<int> job, Observed* observed) {
    observed->value = co_await job;
    observed->resumeThread = std::this_thread::get_id();
}

TEST(WorkerPool, JobRunsOnAWorkerAndTheAwaiterResumesOnTheMainThread) {
    TestScheduler scheduler;
    WorkerPool pool(2);
    Observed observed;
    Task<void> waiter = AwaitJob(pool.Run([&observed](CancellationToken) {
        observed.jobThread = std::this_thread::get_id();
        return 21 * 2;
    }),
                                 &observed);
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return waiter.IsCompleted(); }, SafetyTimeout));
    EXPECT_EQ(observed.value, 42);
    EXPECT_NE(observed.jobThread, std::this_thread::get_id());
    EXPECT_EQ(observed.resumeThread, std::this_thread::get_id());
}

TEST(WorkerPool, FaultOfAJobReachesTheCaller) {
    TestScheduler scheduler;
    WorkerPool pool(1);
    // The lambda returns nothing, so this goes through the void branch of Run, where the exception
    // is caught on the worker and stored in the task.
    Task<void> job = pool.Run([](CancellationToken) { throw std::runtime_error("disk gone"); });
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return job.IsCompleted(); }, SafetyTimeout));
    EXPECT_TRUE(job.IsFaulted());
    EXPECT_THROW(job.Result(), std::runtime_error);
}

TEST(WorkerPool, QueuedJobCancelledBeforeItStartsNeverRuns) {
    TestScheduler scheduler;
    WorkerPool pool(1);
    std::promise<void> unblock;
    // A shared_future can be copied, which a plain future cannot. The pool keeps jobs in a
    // std::function, and that needs callables that can be copied.
    std::shared_future<void> gate = unblock.get_future().share();
    // Occupies the only worker until the gate opens, so the next job is sure to stay in the queue.
    Task<void> blocker = pool.Run([gate](CancellationToken) { gate.wait(); });

    CancellationSource source;
    std::atomic<bool> ran{false};
    Task<void> queued = pool.Run([&ran](CancellationToken) { ran = true; }, source.Token());
    // Runs the callback that Run registered on the token, which ends the task while its job is
    // still queued. The gate is still closed here, so no worker can have done it.
    source.Cancel();
    EXPECT_TRUE(queued.IsCanceled()) << "cancelled at once, not when a worker gets to it";

    unblock.set_value();
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return blocker.IsCompleted(); }, SafetyTimeout));
    // One worker takes jobs in the order they came. When this later job has ended, the cancelled
    // one has been taken from the queue and passed over, so the check of the flag below is final.
    Task<int> after = pool.Run([](CancellationToken) { return 1; });
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return after.IsCompleted(); }, SafetyTimeout));
    EXPECT_FALSE(ran.load());
}

TEST(WorkerPool, RunningJobSeesCancellationThroughItsToken) {
    TestScheduler scheduler;
    WorkerPool pool(1);
    CancellationSource source;
    std::promise<void> started;
    std::future<void> startedFuture = started.get_future();
    Task<int> job = pool.Run(
        [&started](CancellationToken token) {
            started.set_value();
            std::promise<void> cancelled;
            // The job blocks until this callback fires. If the token did not reach the job, it
            // would never return and the pool's destructor would wait for it without end.
            CancellationRegistration registration = token.Register([&cancelled] { cancelled.set_value(); });
            cancelled.get_future().wait();
            token.ThrowIfCancellationRequested();
            return 0;
        },
        source.Token());
    // Makes sure the cancellation meets a running job. Without it the job could still be queued
    // and would end without looking at its token.
    startedFuture.wait();
    source.Cancel();
    ASSERT_TRUE(scheduler.Dispatcher().PumpUntil([&] { return job.IsCompleted(); }, SafetyTimeout));
    EXPECT_TRUE(job.IsCanceled());
}

// The destructor first ends the queued job, whose completion callback opens the gate. Only then
// can the blocker return and the join succeed, so a pool that joined first would hang here.
TEST(WorkerPool, DestructionCancelsJobsThatNeverStarted) {
    TestScheduler scheduler;
    std::promise<void> unblock;
    std::shared_future<void> gate = unblock.get_future().share();
    std::atomic<bool> queuedRan{false};
    // Declared outside the block so that its status can be read after the pool is gone.
    Task<void> queued;
    {
        WorkerPool pool(1);
        std::promise<void> started;
        std::future<void> startedFuture = started.get_future();
        Task<void> blocker = pool.Run([gate, &started](CancellationToken) {
            started.set_value();
            gate.wait();
        });
        queued = pool.Run([&queuedRan](CancellationToken) { queuedRan = true; });
        // Until the blocker has started it could be in the queue itself, and closing the pool
        // would then cancel it too.
        startedFuture.wait();
        // The blocker may end only once the closing pool has given up the queued job.
        queued.State()->OnCompletedInline([&unblock] { unblock.set_value(); });
    }
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_FALSE(queuedRan.load());
}

TEST(WorkerPool, PostedJobsRunOffTheCallersThreadAndOneThatThrowsIsLoggedAndCostsNothingElse) {
    Platform::Engine::LogCapture log;
    WorkerPool pool(2);
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    bool onCaller = false;
    const std::thread::id caller = std::this_thread::get_id();
    // Posted first, so the eight jobs after it show that the workers still serve the queue after a
    // job has thrown.
    ASSERT_TRUE(pool.Post([] { throw std::runtime_error("a broken job"); }));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(pool.Post([&] {
            // Two workers run these jobs at once, so the lock guards both the counter and the
            // flag.
            std::lock_guard lock(mutex);
            onCaller = onCaller || std::this_thread::get_id() == caller;
            ++finished;
            done.notify_all();
        }));
    }
    {
        std::unique_lock lock(mutex);
        // The predicate is tested before waiting, so it does no harm if all eight jobs finished
        // before this line.
        ASSERT_TRUE(done.wait_for(lock, SafetyTimeout, [&] { return finished == 8; }));
    }
    EXPECT_FALSE(onCaller);
    // The job that throws is not counted in finished and may still be running. Stop joins the
    // workers, so its message has been logged before the check.
    pool.Stop();
    EXPECT_TRUE(log.Contains("[WorkerPool] a job failed: a broken job"));
}

TEST(WorkerPool, AStoppedPoolRefusesJobsAndRunsNone) {
    WorkerPool pool(1);
    pool.Stop();
    std::atomic<bool> ran{false};
    EXPECT_FALSE(pool.Post([&] { ran = true; }));
    // A repeated Stop must return at once: the queue is empty and the threads are already joined.
    // The destructor then makes a third call.
    pool.Stop();
    EXPECT_FALSE(ran.load());
}

}  // namespace
}  // namespace Platform::Async
