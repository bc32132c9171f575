/*
 * Checks how background loops end and how the worker pool orders its work. The loop tests give
 * each loop a shared object and watch it through a weak pointer, so expiry shows when the loop has
 * let go of it. Promises and shared futures hold steps at known points, which keeps the outcomes
 * from resting on sleeps. The pool tests then look at due order on one thread and at timely
 * running while other threads are held.
 */
#include "net/transports/reliable_udp/BackgroundTask.h"

#include "net/transports/reliable_udp/PooledLoop.h"
#include "net/transports/reliable_udp/QuorvelTestSupport.h"
#include "net/transports/reliable_udp/WorkerPool.h"

#include <gtest/gtest.h>

#include <future>

namespace QuorvelSocket::Core {
namespace {

using namespace std::chrono_literals;
using Testing::WaitUntil;

TEST(BackgroundTask, StopAllEndsLoopsThatReturnAndLetsGoOfOneStillBlockedAtTheBound) {
    // Two threads are needed: the blocked step occupies one for most of the test, and the other
    // keeps the ending loop passing.
    WorkerPool pool(2);
    auto endingState = std::make_shared<int>(0);
    auto blockedState = std::make_shared<int>(0);
    const std::weak_ptr<int> endingAlive = endingState;
    const std::weak_ptr<int> blockedAlive = blockedState;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> blockedEntered;
    std::atomic<int> endingPasses{0};

    // The state is moved in, so the test keeps no owning pointer and expiry depends on the loop
    // alone.
    BackgroundTask ending = PooledLoop::Start(pool, std::move(endingState), [&endingPasses](std::stop_token) {
        endingPasses.fetch_add(1);
        return std::optional(1ms);
    });
    BackgroundTask blocked =
        PooledLoop::Start(pool, std::move(blockedState), [released, &blockedEntered](std::stop_token) {
            // A promise can be set only once. That holds here because the first pass waits for the
            // release, which comes after the stop, so there is no second pass.
            blockedEntered.set_value();
            released.wait();
            return std::optional(1ms);
        });
    // The step must be inside its wait before the stop, otherwise the blocked case would not be
    // exercised.
    ASSERT_EQ(blockedEntered.get_future().wait_for(5s), std::future_status::ready);
    ASSERT_TRUE(WaitUntil([&] { return endingPasses.load() >= 2; })) << "a loop runs pass after pass";

    BackgroundTask* loops[] = {&ending, &blocked};
    BackgroundTask::StopAll(loops, 20ms);
    EXPECT_TRUE(WaitUntil([&] { return endingAlive.expired(); })) << "ended: what it held is let go";
    // Read only after the state has expired, when the loop has ended, so the count is final and
    // can be compared below.
    const int passesAtStop = endingPasses.load();
    EXPECT_FALSE(blockedAlive.expired()) << "let go: it still holds what it uses";
    EXPECT_FALSE(ending.IsStarted());
    EXPECT_FALSE(blocked.IsStarted());

    release.set_value();
    EXPECT_TRUE(WaitUntil([&] { return blockedAlive.expired(); })) << "the blocked step returned and ended its loop";
    EXPECT_EQ(endingPasses.load(), passesAtStop) << "no pass after the stop";
}

// The loop's owner lives in what the loop holds; the loop stops itself and the outside lets go.
TEST(BackgroundTask, ALoopThatStopsItselfKeepsWhatItUsesUntilItsStepReturns) {
    struct Owner {
        BackgroundTask Loop;
    };
    auto owner = std::make_shared<Owner>();
    const std::weak_ptr<Owner> ownerAlive = owner;
    std::promise<void> stopped;
    std::promise<void> dropped;
    std::shared_future<void> droppedSeen = dropped.get_future().share();
    std::promise<void> started;
    std::shared_future<void> startedSeen = started.get_future().share();
    // Captured by reference, so the step adds no owner of its own; the loop's hold is what keeps
    // the object alive.
    Owner& state = *owner;
    state.Loop = PooledLoop::Start(WorkerPool::Shared(), owner,
                                   [&state, &stopped, droppedSeen, startedSeen](std::stop_token) {
                                       // The step may begin before Start has returned and the
                                       // handle has been assigned. Waiting here keeps StopAll from
                                       // touching the handle during that assignment.
                                       startedSeen.wait();
                                       BackgroundTask* self[] = {&state.Loop};
                                       // The wait is skipped because this thread is running the
                                       // step, so the call returns without using the 5000 ms. It
                                       // also empties the handle inside the owner.
                                       BackgroundTask::StopAll(self, 5000ms);
                                       stopped.set_value();
                                       droppedSeen.wait();
                                       return std::optional(1ms);
                                   });
    started.set_value();
    ASSERT_EQ(stopped.get_future().wait_for(5s), std::future_status::ready) << "never waits for itself";
    // The step is still waiting at this point, so only the loop's hold can keep the owner alive.
    owner.reset();
    EXPECT_FALSE(ownerAlive.expired());
    dropped.set_value();
    EXPECT_TRUE(WaitUntil([&] { return ownerAlive.expired(); }));
}

TEST(WorkerPool, WorkRunsWhenDueEarliestFirst) {
    std::mutex lock;
    std::vector<int> order;
    std::promise<void> done;
    WorkerPool pool(1);  // last, so its thread is joined before what its work uses is gone
    auto record = [&](int value) {
        std::lock_guard guard(lock);
        order.push_back(value);
    };
    // Queued in the reverse of due order: running by insertion would give 3, 2, 1 instead of 1, 2,
    // 3. The latest work sets the promise after recording, so all three values are in by then.
    pool.RunAfter(60ms, [&] {
        record(3);
        done.set_value();
    });
    pool.RunAfter(30ms, [&] { record(2); });
    pool.Run([&] { record(1); });
    ASSERT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
    std::lock_guard guard(lock);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Work due later than what a thread just took is still run on time by a free thread, while
// every other thread is held: the one that takes work hands the wait for the next to an idle one.
TEST(WorkerPool, WorkDueLaterRunsOnTheIdleThreadWhileTheOthersAreHeld) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> firstHeld;
    std::promise<void> secondHeld;
    std::promise<void> laterRan;
    // Made last so that it goes first: its threads are joined before what their work uses is gone.
    WorkerPool pool(3);
    pool.RunAfter(0ms, [&] {
        firstHeld.set_value();
        released.wait();
    });
    // Makes sure one thread is already held before the later work is queued.
    ASSERT_EQ(firstHeld.get_future().wait_for(5s), std::future_status::ready);
    pool.RunAfter(20ms, [&] {
        secondHeld.set_value();
        released.wait();
    });
    pool.RunAfter(60ms, [&] { laterRan.set_value(); });
    ASSERT_EQ(secondHeld.get_future().wait_for(5s), std::future_status::ready);
    // The release has not been given yet, so two of the three threads are still held and only the
    // third can have run this.
    EXPECT_EQ(laterRan.get_future().wait_for(5s), std::future_status::ready);
    // Must come before the pool is destroyed, since joining threads that still wait would not
    // finish.
    release.set_value();
}

}  // namespace
}  // namespace QuorvelSocket::Core
