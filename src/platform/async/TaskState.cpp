/*
 * Keeps the part of a task that does not depend on its value: a status that leaves Running at most
 * once, the error beside it and the continuations waiting for the end. TryFinish settles all three
 * under the mutex, then, unlocked, calls the inline continuations and posts the others to
 * Dispatcher::Main(). Registering on an ended task bypasses the list. Abandon empties the list
 * too, but leaves the status at Running and calls the abandon callbacks instead.
 */
#include "platform/async/TaskState.h"

#include <memory>

#include "platform/async/CanceledError.h"
#include "platform/async/Dispatcher.h"

namespace Platform::Async::Detail {

namespace {

// A resumption waiting in the main queue. Dropped unrun (the queue is torn down
// at shutdown), it runs its abandon instead, so the frame it would have resumed
// is destroyed rather than leaked.
class QueuedContinuation {
public:
    QueuedContinuation(std::function<void()> work, std::function<void()> abandon)
        : _work(std::move(work)), _abandon(std::move(abandon)) {}
    QueuedContinuation(const QueuedContinuation&) = delete;
    QueuedContinuation& operator=(const QueuedContinuation&) = delete;
    ~QueuedContinuation() {
        if (_ran || !_abandon) {
            return;
        }
        // Destructors are noexcept by default, so an exception leaving here would end the process.
        try {
            _abandon();
        } catch (...) {
        }
    }

    void Run() {
        // Set before the work starts: even if the work throws, the destructor must not abandon a
        // frame that has already been resumed.
        _ran = true;
        _work();
    }

private:
    std::function<void()> _work;
    std::function<void()> _abandon;
    bool _ran = false;
};

void PostContinuation(std::function<void()> work, std::function<void()> abandon) {
    if (!abandon) {
        Dispatcher::Main().Post(std::move(work));
        return;
    }
    // std::function needs a copyable callable and QueuedContinuation cannot be copied, so the
    // lambda shares it. The abandon check runs once, when the last copy of the lambda goes.
    auto queued = std::make_shared<QueuedContinuation>(std::move(work), std::move(abandon));
    Dispatcher::Main().Post([queued] { queued->Run(); });
}

// Rethrowing is how the type behind an exception_ptr is found; types derived from CanceledError
// match too. The pointer must not be null, which TrySetException ensures.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool TaskStateBase::IsCompleted() const {
    std::lock_guard lock(_mutex);
    return _status != TaskStatus::Running;
}

TaskStatus TaskStateBase::Status() const {
    std::lock_guard lock(_mutex);
    return _status;
}

std::exception_ptr TaskStateBase::Exception() const {
    std::lock_guard lock(_mutex);
    return _error;
}

void TaskStateBase::OnCompleted(std::function<void()> continuation) {
    OnCompleted(std::move(continuation), nullptr);
}

void TaskStateBase::OnCompleted(std::function<void()> continuation, std::function<void()> abandon) {
    {
        std::lock_guard lock(_mutex);
        if (_status == TaskStatus::Running) {
            // Checked and added under one lock, so a finishing thread either finds this entry in
            // the list or has already set the status, and no continuation is lost.
            _continuations.push_back({std::move(continuation), false, std::move(abandon)});
            return;
        }
    }
    PostContinuation(std::move(continuation), std::move(abandon));
}

void TaskStateBase::Abandon() {
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(_mutex);
        if (_status != TaskStatus::Running) {
            return;
        }
        // Taken out so the callbacks run unlocked, as they may destroy frames that use this task.
        // A second Abandon does not call them again.
        continuations.swap(_continuations);
    }
    for (Continuation& continuation : continuations) {
        if (continuation.abandon) {
            continuation.abandon();
        }
    }
}

void TaskStateBase::OnCompletedInline(std::function<void()> callback) {
    OnCompletedInline(std::move(callback), nullptr);
}

void TaskStateBase::OnCompletedInline(std::function<void()> callback, std::function<void()> abandon) {
    {
        std::lock_guard lock(_mutex);
        if (_status == TaskStatus::Running) {
            _continuations.push_back({std::move(callback), true, std::move(abandon)});
            return;
        }
    }
    // The task has already ended, so this runs on the caller's thread before the method returns.
    callback();
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    if (error == nullptr) {
        error = std::make_exception_ptr(std::logic_error("a task failed without an exception"));
    }
    // A CanceledError escaping a coroutine arrives here and gives Canceled; a std::runtime_error
    // gives Faulted.
    const TaskStatus status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return TryFinish(status, error, [] {});
}

bool TaskStateBase::TrySetCanceled() {
    return TryFinish(TaskStatus::Canceled, std::make_exception_ptr(CanceledError()), [] {});
}

bool TaskStateBase::TryFinish(TaskStatus status, std::exception_ptr error,
                              const std::function<void()>& storeValue) {
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(_mutex);
        if (_status != TaskStatus::Running) {
            return false;
        }
        // Stored before the status changes, so whoever sees Succeeded finds the value. If storing
        // throws, the task stays Running with its continuations in place.
        storeValue();
        _status = status;
        _error = std::move(error);
        continuations.swap(_continuations);
    }
    for (Continuation& continuation : continuations) {
        // The mutex is free by now, so an inline callback can query this same task without
        // deadlock.
        if (continuation.inline_) {
            continuation.work();
        } else {
            PostContinuation(std::move(continuation.work), std::move(continuation.abandon));
        }
    }
    return true;
}

void TaskStateBase::ThrowIfNotSucceeded() const {
    std::exception_ptr error;
    {
        std::lock_guard lock(_mutex);
        if (_status == TaskStatus::Running) {
            throw std::logic_error("the result of a running task was read");
        }
        error = _error;
    }
    // Rethrown after unlocking. A cancelled task holds a CanceledError here, so reading its result
    // throws too; only success leaves the error null.
    if (error != nullptr) {
        std::rethrow_exception(error);
    }
}

}  // namespace Platform::Async::Detail
