#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "platform/async/Task.h"
#include "platform/async/TestScheduler.h"

namespace Hobnook::DevServer::Testing {

// The waits of an end-to-end screen test whose screens send their requests
// from their frames: replies are pumped in real time for a short slice, then
// one frame runs, until the condition holds; the scheduler is then run idle
// so that what the last reply queued has happened. No wait outlasts
// ReplyLimit.
class FrameStepWaiter {
public:
    static constexpr std::chrono::milliseconds ReplyLimit{15000};

    FrameStepWaiter(Platform::Async::TestScheduler& scheduler, std::function<void()> frame)
        : _scheduler(scheduler), _frame(std::move(frame)) {}

    // False when the limit came before the condition held.
    bool RunUntil(const std::function<bool()>& condition) const {
        const auto deadline = std::chrono::steady_clock::now() + ReplyLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            _scheduler.Dispatcher().PumpUntil(condition, std::chrono::milliseconds(20));
            _frame();
        }
        _scheduler.RunUntilIdle();
        return true;
    }

    // The task's result once it completed, expected to have succeeded.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) const {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    void WaitDone(const Platform::Async::Task<void>& task) const {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
    }

private:
    Platform::Async::TestScheduler& _scheduler;
    std::function<void()> _frame;
};

}  // namespace Hobnook::DevServer::Testing
