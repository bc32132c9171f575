#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "platform/async/Task.h"

namespace Platform::Async {

// A task that someone else finishes: a platform callback, a worker, a popup.
// The first Try... call wins and the later ones return false, so racing
// answers (a load result against a time-out) need no extra guard. Whoever
// awaits the task resumes on the main thread, never inside the Try... call.
// Thread-safe; copies share one task.
template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<Detail::TaskState<T>>()) {}

    Platform::Async::Task<T> Task() const { return Platform::Async::Task<T>(_state); }
    bool IsCompleted() const { return _state->IsCompleted(); }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) const {
        return _state->TrySetResult(std::move(value));
    }

    template <typename U = T>
    requires std::is_void_v<U>
    bool TrySetResult() const { return _state->TrySetResult(); }

    bool TrySetException(std::exception_ptr error) const { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() const { return _state->TrySetCanceled(); }
    // Nothing will end the task any more (see TaskStateBase::Abandon).
    void Abandon() const { _state->Abandon(); }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

}  // namespace Platform::Async
