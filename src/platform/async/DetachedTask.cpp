/*
 * Starts work that nobody awaits and turns its end into a log line. Both overloads lead to a
 * completion callback on the task's state, which reads the final status and logs faults and
 * cancellations; success stays silent.
 */
#include "platform/async/DetachedTask.h"

#include <exception>

#include "platform/engine/Log.h"

namespace Platform::Async {

std::string DetachedTask::Describe(const std::exception_ptr& error) {
    // Rethrowing a null exception pointer is undefined behaviour, so it has to be answered first.
    if (error == nullptr) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

void DetachedTask::Start(std::string_view name, const TaskHandle& task) {
    if (!task.IsValid()) {
        Engine::Log::Error(std::string(name) + " failed: it gave no task");
        return;
    }
    std::string label(name);
    // The label is a copy because the view may not outlive this call. The state is captured as a
    // raw pointer: an owning one, stored in the state's own callback, would form a cycle.
    task.State()->OnCompletedInline([label, state = task.State().get()] {
        // The state is alive here: it is the one running its own completion.
        const TaskStatus status = state->Status();
        if (status == TaskStatus::Faulted) {
            Engine::Log::Error(label + " failed: " + Describe(state->Exception()));
        } else if (status == TaskStatus::Canceled) {
            Engine::Log::Info(label + " was cancelled");
        }
    });
}

void DetachedTask::Start(std::string_view name, const std::function<Task<void>()>& start) {
    try {
        // The explicit TaskHandle selects the other overload, and start() runs inside the try so
        // that an early throw is logged too.
        Start(name, TaskHandle(start()));
    } catch (...) {
        Engine::Log::Error(std::string(name) + " failed: " + Describe(std::current_exception()));
    }
}

}  // namespace Platform::Async
