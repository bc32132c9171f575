#include "platform/async/Dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/async/FakeClock.h"
#include "platform/engine/Log.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;

TEST(Dispatcher, PumpRunsWhatWasPostedBeforeItAndLeavesRepostsForTheNextFrame) {
    FakeClock clock;
    Dispatcher dispatcher(clock);
    std::vector<int> ran;
    dispatcher.Post([&] {
        ran.push_back(1);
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
    dispatcher.PostAfter(milliseconds(100), [&] { fired.push_back("100 second"); });
    const Dispatcher::TimerId dropped =
        dispatcher.PostAfter(milliseconds(200), [&] { fired.push_back("200"); });

    clock.Advance(milliseconds(99));
    dispatcher.Pump();
    EXPECT_TRUE(fired.empty());

    EXPECT_TRUE(dispatcher.CancelTimer(dropped));
    EXPECT_FALSE(dispatcher.CancelTimer(dropped));
    clock.Advance(milliseconds(300));
    dispatcher.Pump();
    EXPECT_EQ(fired, (std::vector<std::string>{"100 first", "100 second", "300"}));
    EXPECT_EQ(dispatcher.TimerCount(), 0u);
}

TEST(Dispatcher, WorkPostedFromOtherThreadsArrivesInOrder) {
    FakeClock clock;
    Dispatcher dispatcher(clock);
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            dispatcher.Post([&ran, i] { ran.push_back(i); });
        }
    });
    EXPECT_TRUE(dispatcher.PumpUntil([&] { return ran.size() == 100; }, milliseconds(5000)));
    poster.join();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
}

}  // namespace
}  // namespace Platform::Async
