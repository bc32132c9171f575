/*
 * Exercises the event under concurrent changes and under misbehaving handlers. The first test lets
 * four threads subscribe, joins them, raises once, then lets four threads unsubscribe half of the
 * ids. The second raises twice on one thread, with one handler that throws and one that removes
 * itself.
 */
#include "platform/engine/ThreadSafeEngineEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Platform::Engine {
namespace {

TEST(ThreadSafeEngineEventTest, SubscriptionsFromManyThreadsAreAllKeptAndEachUnsubscribeRemovesOne) {
    ThreadSafeEngineEvent<int> event("[Test] ");
    std::atomic<int> sum{0};
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    // Sized before the threads start, so each worker appends only to its own inner vector and the
    // test needs no lock of its own.
    std::vector<std::vector<std::uint64_t>> ids(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                ids[t].push_back(event.Subscribe([&sum](int value) { sum += value; }));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(Threads * PerThread));
    event.Raise(1);
    EXPECT_EQ(sum.load(), Threads * PerThread);

    workers.clear();
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            // Every second id goes: 100 of each thread's 200, which leaves 400 of the 800
            // handlers.
            for (std::size_t i = 0; i < ids[t].size(); i += 2) {
                event.Unsubscribe(ids[t][i]);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(Threads * PerThread / 2));
}

TEST(ThreadSafeEngineEventTest, AThrowingHandlerIsLoggedAndAHandlerMayUnsubscribeItselfWhileRaised) {
    LogCapture log;
    ThreadSafeEngineEvent<> event("[Test] ");
    int calls = 0;
    std::uint64_t self = 0;
    event.Subscribe([] { throw std::runtime_error("boom"); });
    // Captures self by reference, because the id is known only once Subscribe returns. Coming
    // after the throwing handler, it also shows that raising carries on past an exception.
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("[Test] event handler failed: boom"));
}

}  // namespace
}  // namespace Platform::Engine
