#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/async/TaskHandle.h"
#include "platform/async/TaskState.h"

namespace Platform::Async {

template <typename T>
class Task;

namespace Detail {

template <typename T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    bool await_ready() const { return _state->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        // A task that will never end (abandoned at shutdown) takes the waiting
        // frame with it rather than leave it suspended for ever.
        _state->OnCompleted([awaiting] { awaiting.resume(); }, [awaiting] { awaiting.destroy(); });
    }
    T await_resume() const { return _state->Result(); }

private:
    std::shared_ptr<TaskState<T>> _state;
};

template <typename T>
class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // A frame ends by finishing its task; one destroyed before that (its
    // awaited task abandoned) abandons its own task in turn, so whoever
    // waits for it goes too.
    ~TaskPromiseBase() {
        if (_state != nullptr && !_state->IsCompleted()) {
            _state->Abandon();
        }
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { _state->TrySetException(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    void return_value(T value) { this->_state->TrySetResult(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() { this->_state->TrySetResult(); }
};

}  // namespace Detail

// An asynchronous operation with a value of type T (or none for void).
//
// A coroutine returning Task<T> starts at once and runs until its first
// suspension. Whoever awaits it resumes on the main thread, in a later pump
// of the main dispatcher, never inside the call that completed it; awaiting
// a task that has already ended goes on at once. A fault travels to the
// awaiting caller as the original exception; a CanceledError marks the task
// cancelled. Copies share one operation, so several callers may await the
// same task (T must then be copyable; each gets a copy of the value).
template <typename T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(state);
    }
    static Task Canceled() {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(state);
    }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Running; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }

    // The value of an ended task; rethrows its fault. Throws std::logic_error while it runs.
    T Result() const {
        RequireState();
        return _state->Result();
    }

    // Runs the callback on the main thread once the task has ended.
    void OnCompleted(std::function<void()> callback) const {
        RequireState();
        _state->OnCompleted(std::move(callback));
    }

    operator TaskHandle() const { return TaskHandle(_state); }
    const std::shared_ptr<Detail::TaskState<T>>& State() const { return _state; }

    Detail::TaskAwaiter<T> operator co_await() const {
        RequireState();
        return Detail::TaskAwaiter<T>(_state);
    }

private:
    void RequireState() const {
        if (_state == nullptr) {
            throw std::logic_error("an empty task was used");
        }
    }

    std::shared_ptr<Detail::TaskState<T>> _state;
};

template <typename T>
Task<T> FromResult(T value) {
    auto state = std::make_shared<Detail::TaskState<T>>();
    state->TrySetResult(std::move(value));
    return Task<T>(state);
}

inline Task<void> CompletedTask() {
    auto state = std::make_shared<Detail::TaskState<void>>();
    state->TrySetResult();
    return Task<void>(state);
}

namespace Detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->_state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(this->_state);
}

}  // namespace Detail
}  // namespace Platform::Async
