#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/async/TaskHandle.h"

namespace Platform::Async {

// Fire-and-forget starts. Nothing waits for the task, so its end is
// watched here: a fault is logged as an error naming the operation, a
// cancellation as an info line, and neither ever reaches the caller or
// ends the process.
class DetachedTask {
public:
    static void Start(std::string_view name, const TaskHandle& task);
    // Also catches what the function throws before it hands back a task.
    static void Start(std::string_view name, const std::function<Task<void>()>& start);

    // The text of an exception for a log line.
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace Platform::Async
