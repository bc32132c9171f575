#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Async {

enum class TaskStatus : int { Running = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

namespace Detail {

// What every task shares whatever its value: status, fault and the
// continuations waiting for the end. Finishing is first-wins and thread-safe.
class TaskStateBase {
public:
    virtual ~TaskStateBase() = default;

    bool IsCompleted() const;
    TaskStatus Status() const;
    std::exception_ptr Exception() const;

    // Posts the continuation to the main dispatcher when the task ends (at
    // once when it already has). Never runs it inside the completing call.
    void OnCompleted(std::function<void()> continuation);
    // The same; when the task is abandoned instead (whatever would end it is
    // gone, at shutdown), `abandon` runs in place of the continuation.
    void OnCompleted(std::function<void()> continuation, std::function<void()> abandon);
    // The task will never end: the continuations waiting for it are dropped,
    // their abandon callbacks run (outside the lock). Nothing once it ended.
    void Abandon();
    // Runs the callback on the completing thread right after the end (or at
    // once). For the runtime's own bookkeeping only: the callback must be
    // short, must not throw and must not resume a coroutine.
    void OnCompletedInline(std::function<void()> callback);
    // The same, with `abandon` run instead when the task is abandoned.
    void OnCompletedInline(std::function<void()> callback, std::function<void()> abandon);

    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();

protected:
    // Stores the value (under the lock) and finishes; false when already finished.
    bool TryFinish(TaskStatus status, std::exception_ptr error, const std::function<void()>& storeValue);
    void ThrowIfNotSucceeded() const;
    mutable std::mutex _mutex;

private:
    struct Continuation {
        std::function<void()> work;
        bool inline_;
        std::function<void()> abandon;
    };

    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _error;
    std::vector<Continuation> _continuations;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryFinish(TaskStatus::Succeeded, nullptr, [&] { _value.emplace(std::move(value)); });
    }

    T Result() const {
        ThrowIfNotSucceeded();
        std::lock_guard lock(_mutex);
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryFinish(TaskStatus::Succeeded, nullptr, [] {});
    }

    void Result() const { ThrowIfNotSucceeded(); }
};

}  // namespace Detail
}  // namespace Platform::Async
