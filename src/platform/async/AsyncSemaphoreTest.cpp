/*
 * Each test plays the slot holders from a single thread and checks who gets in, and in what order,
 * after each release. HoldSlot coroutines take a slot and add their name to a shared list, but
 * keep the slot when they end, so the test body makes the releases itself. Waiters continue
 * through the TestScheduler, which is why the list is read only after RunUntilIdle.
 */
#include "platform/async/AsyncSemaphore.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/async/CancellationSource.h"
#include "platform/async/TestScheduler.h"

namespace Platform::Async {
namespace {

// The name and the token are copied into the coroutine frame, but the gate and the list are plain
// pointers and must outlive the task. A cancelled wait throws at the co_await, so the name of a
// waiter that gave up never reaches the list.
Task<void> HoldSlot(AsyncSemaphore* gate, std::string name, std::vector<std::string>* order,
                    CancellationToken token = {}) {
    co_await gate->WaitAsync(token);
    order->push_back(name);
}

TEST(AsyncSemaphore, OneSlotAdmitsWaitersFirstComeFirstServed) {
    TestScheduler scheduler;
    AsyncSemaphore gate(1);
    std::vector<std::string> order;
    std::vector<Task<void>> holders;
    for (const char* name : {"a", "b", "c", "d"}) {
        holders.push_back(HoldSlot(&gate, name, &order));
    }
    scheduler.RunUntilIdle();
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_EQ(gate.WaiterCount(), 3);
    // Three releases serve four holders: the last one hands the slot to "d", who keeps it, so the
    // count ends at 0 and not 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(gate.Release());
        scheduler.RunUntilIdle();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(gate.CurrentCount(), 0);
}

TEST(AsyncSemaphore, NSlotsAdmitNAtOnceAndTheRestInOrder) {
    TestScheduler scheduler;
    AsyncSemaphore slots(15);
    std::vector<std::string> order;
    std::vector<Task<void>> holders;
    // With 15 slots, "0" to "14" enter and "15" and "16" wait; the two releases below then admit
    // them one by one.
    for (int i = 0; i < 17; ++i) {
        holders.push_back(HoldSlot(&slots, std::to_string(i), &order));
    }
    scheduler.RunUntilIdle();
    EXPECT_EQ(order.size(), 15u);
    EXPECT_EQ(slots.WaiterCount(), 2);
    slots.Release();
    scheduler.RunUntilIdle();
    EXPECT_EQ(order.back(), "15");
    slots.Release();
    scheduler.RunUntilIdle();
    EXPECT_EQ(order.size(), 17u);
}

TEST(AsyncSemaphore, CancelledWaiterLeavesTheQueueAndTakesNoSlot) {
    TestScheduler scheduler;
    AsyncSemaphore gate(1);
    std::vector<std::string> order;
    CancellationSource giveUp;
    Task<void> first = HoldSlot(&gate, "first", &order);
    // Queued between the other two, so its cancellation has to take out the head of the queue and
    // still leave "patient" in line.
    Task<void> quitter = HoldSlot(&gate, "quitter", &order, giveUp.Token());
    Task<void> patient = HoldSlot(&gate, "patient", &order);
    scheduler.RunUntilIdle();

    giveUp.Cancel();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(quitter.IsCanceled());
    EXPECT_EQ(gate.WaiterCount(), 1);

    gate.Release();
    scheduler.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "patient"}));
    EXPECT_EQ(gate.CurrentCount(), 0);
}

TEST(AsyncSemaphore, TryWaitAndReleaseRespectQueueAndMaximum) {
    TestScheduler scheduler;
    AsyncSemaphore gate(1, 1);
    EXPECT_TRUE(gate.TryWait());
    EXPECT_FALSE(gate.TryWait());
    Task<void> waiting = gate.WaitAsync();
    EXPECT_TRUE(gate.Release());
    // The scheduler has not run yet, so this shows that the hand-over happens inside Release and
    // not when the waiter resumes.
    EXPECT_FALSE(gate.TryWait()) << "the released slot belongs to the waiter";
    scheduler.RunUntilIdle();
    EXPECT_TRUE(waiting.IsSucceeded());
    EXPECT_TRUE(gate.Release());
    EXPECT_FALSE(gate.Release()) << "a release without a wait";
    EXPECT_EQ(gate.CurrentCount(), 1);
    {
        // The guard takes no slot itself, so one must be held before it is made; otherwise its
        // release would have no matching wait.
        ASSERT_TRUE(gate.TryWait());
        AsyncSemaphore::ScopedRelease release(gate);
    }
    EXPECT_EQ(gate.CurrentCount(), 1);
}

}  // namespace
}  // namespace Platform::Async
