#pragma once

#include <memory>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskHandle.h"

namespace Platform::Async {

// Ends once every task has ended. It then fails with the fault of the first
// task in the list that failed, else is cancelled if one was cancelled,
// else succeeds. An empty list succeeds at once.
Task<void> WhenAll(const std::vector<TaskHandle>& tasks);

// The same for tasks of one value type, giving their values in list order.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<TaskHandle> handles(tasks.begin(), tasks.end());
    co_await WhenAll(handles);
    std::vector<T> values;
    values.reserve(tasks.size());
    for (const Task<T>& task : tasks) {
        values.push_back(task.Result());
    }
    co_return values;
}

}  // namespace Platform::Async
