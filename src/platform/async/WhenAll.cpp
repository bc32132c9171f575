/*
 * Combines tasks by hanging a pair of callbacks on each, one for its end and one for the case that
 * it will never end. The tasks may end on different threads, so the callbacks count in shared
 * atomics and hold copies of the completion source, which keeps both alive after the call has
 * returned. Both functions check the whole list before they attach anything, so a refused list
 * leaves no callback behind.
 */
#include "platform/async/WhenAll.h"

#include <atomic>

#include "platform/async/WhenAny.h"

namespace Platform::Async {

namespace {

// Expects every task to have ended. A fault settles the outcome at once, but a cancellation is
// only remembered, since a later task may have faulted: cancelled then faulted gives the fault.
void FinishAll(const std::vector<TaskHandle>& tasks, const TaskCompletionSource<void>& done) {
    bool anyCanceled = false;
    for (const TaskHandle& task : tasks) {
        if (task.Status() == TaskStatus::Faulted) {
            done.TrySetException(task.Exception());
            return;
        }
        anyCanceled = anyCanceled || task.Status() == TaskStatus::Canceled;
    }
    if (anyCanceled) {
        done.TrySetCanceled();
    } else {
        done.TrySetResult();
    }
}

}  // namespace

Task<void> WhenAll(const std::vector<TaskHandle>& tasks) {
    for (const TaskHandle& task : tasks) {
        if (!task.IsValid()) {
            return Task<void>::FromException(
                std::make_exception_ptr(std::invalid_argument("WhenAll of an empty task")));
        }
    }
    TaskCompletionSource<void> done;
    // Starts at the full count before a callback is attached, so tasks that end during the loop
    // cannot bring it to zero early.
    auto remaining = std::make_shared<std::atomic<std::size_t>>(tasks.size());
    // Without tasks no callback would ever run, so the result has to be set here.
    if (tasks.empty()) {
        done.TrySetResult();
        return done.Task();
    }
    for (const TaskHandle& task : tasks) {
        // One that will never end keeps all of them from ending.
        task.State()->OnCompletedInline(
            [tasks, done, remaining] {
                // fetch_sub gives the value before the subtraction: with three tasks the callbacks
                // see 3, 2 and 1, and the one that sees 1 finishes.
                if (remaining->fetch_sub(1) == 1) {
                    FinishAll(tasks, done);
                }
            },
            [done] { done.Abandon(); });
    }
    return done.Task();
}

Task<std::size_t> WhenAny(const std::vector<TaskHandle>& tasks) {
    if (tasks.empty()) {
        return Task<std::size_t>::FromException(
            std::make_exception_ptr(std::invalid_argument("WhenAny of no tasks")));
    }
    for (const TaskHandle& task : tasks) {
        if (!task.IsValid()) {
            return Task<std::size_t>::FromException(
                std::make_exception_ptr(std::invalid_argument("WhenAny of an empty task")));
        }
    }
    TaskCompletionSource<std::size_t> first;
    // Only when every one of them will never end does the race never end.
    auto abandoned = std::make_shared<std::atomic<std::size_t>>(0);
    // Copied for the callbacks, which may run after the caller's list is gone.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Each task offers its own index, and the source keeps the first one offered.
        tasks[i].State()->OnCompletedInline([first, i] { first.TrySetResult(i); },
                                            [first, abandoned, count] {
                                                // With three tasks only the third abandonment gives
                                                // 2 + 1 == 3. A task that ends does not count here,
                                                // so the race is then never abandoned.
                                                if (abandoned->fetch_add(1) + 1 == count) {
                                                    first.Abandon();
                                                }
                                            });
    }
    return first.Task();
}

}  // namespace Platform::Async
