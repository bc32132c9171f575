#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"

namespace Hobnook::DevServer::Testing {

// The waits of an end-to-end test on a real server's replies: the main
// thread's task queue is pumped in real time, with the test's own frame step
// between pumps where the wait asks for frames. No wait outlasts ReplyLimit.
class ReplyWaiter {
public:
    static constexpr std::chrono::milliseconds ReplyLimit{15000};

    ReplyWaiter(Platform::Async::Dispatcher& dispatcher, std::function<void()> frame)
        : _dispatcher(dispatcher), _frame(std::move(frame)) {}

    // Frames and replies together until the condition holds; false when the limit came first.
    bool WaitFor(const std::function<bool()>& condition) const {
        const auto end = std::chrono::steady_clock::now() + ReplyLimit;
        while (std::chrono::steady_clock::now() < end) {
            _frame();
            if (_dispatcher.PumpUntil(condition, std::chrono::milliseconds(20))) {
                return true;
            }
        }
        return condition();
    }

    // The task's result once replies alone complete it, with no frames run.
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) const {
        EXPECT_TRUE(_dispatcher.PumpUntil([&] { return task.IsCompleted(); }, ReplyLimit));
        return ResultOf(task);
    }

    // The task's result once frames and replies together complete it.
    template <typename T>
    T WaitWithFrames(const Platform::Async::Task<T>& task) const {
        EXPECT_TRUE(WaitFor([&] { return task.IsCompleted(); }));
        return ResultOf(task);
    }

private:
    template <typename T>
    static T ResultOf(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    Platform::Async::Dispatcher& _dispatcher;
    std::function<void()> _frame;
};

}  // namespace Hobnook::DevServer::Testing
