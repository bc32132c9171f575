/*
 * Runs DetachedTask::Start over a table of endings: a fault after a delay, a non-standard throw, a
 * start function that throws before it returns a task, a cancellation and a plain success. Each
 * row gets its own scheduler and log capture, and is judged by the line it logged, or by an empty
 * log where none is expected.
 */
#include "platform/async/DetachedTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/Delay.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"

namespace Platform::Async {
namespace {

using std::chrono::milliseconds;

Task<void> FailLater(milliseconds after, const char* what) {
    co_await Delay(after);
    throw std::runtime_error(what);
}

// Suspends once first, so the int is thrown in a resumed frame, not during the start call.
Task<void> ThrowsNonStandard() {
    co_await NextFrame();
    throw 42;
}

TEST(DetachedTask, EveryEndIsLoggedAndNothingEscapes) {
    using Engine::LogLevel;
    struct Case {
        const char* name;
        std::function<Task<void>()> start;
        const char* logged;  // nullptr: nothing logged
        LogLevel level;
    };
    // The Refresh lambda has no co_await or co_return, so it is a plain function and its throw
    // leaves the call itself.
    const Case cases[] = {
        {"SubmitResult", [] { return FailLater(milliseconds(250), "server said no"); },
         "SubmitResult failed: server said no", LogLevel::Error},
        {"Ping", [] { return ThrowsNonStandard(); }, "Ping failed: a non-standard exception",
         LogLevel::Error},
        {"Refresh", []() -> Task<void> { throw std::logic_error("before any task"); },
         "Refresh failed: before any task", LogLevel::Error},
        {"Watch", [] { return Task<void>::Canceled(); }, "Watch was cancelled", LogLevel::Info},
        {"Quiet", [] { return Delay(milliseconds(10)); }, nullptr, LogLevel::Info},
    };
    for (const Case& c : cases) {
        TestScheduler scheduler;
        Engine::LogCapture log;
        EXPECT_NO_THROW(DetachedTask::Start(c.name, c.start)) << c.name;
        // The 1000 ms step exceeds the longest delay in the table, 250 ms.
        EXPECT_NO_THROW(scheduler.Advance(milliseconds(1000))) << c.name;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged, c.level)) << c.name;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace Platform::Async
