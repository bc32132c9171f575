#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/Task.h"
#include "platform/async/WhenAny.h"

namespace Hobnook::Net::Session {

// The task's value when it succeeds within the limit; empty when it
// failed, was cancelled or the limit passed first (the task then runs on,
// unobserved). The timer is dropped as soon as the race is decided.
template <typename T>
Platform::Async::Task<std::optional<T>> RaceWithWatchdogAsync(Platform::Async::Task<T> task,
                                                              std::chrono::milliseconds limit) {
    Platform::Async::CancellationSource timer;
    const Platform::Async::Task<void> watchdog = Platform::Async::Delay(limit, timer.Token());
    const std::vector<Platform::Async::TaskHandle> race = {task, watchdog};
    co_await Platform::Async::WhenAny(race);
    timer.Cancel();
    if (!task.IsSucceeded()) {
        co_return std::nullopt;
    }
    co_return task.Result();
}

}  // namespace Hobnook::Net::Session
