#pragma once

#include <memory>

#include "platform/async/TaskState.h"

namespace Platform::Async {

// Any task, whatever its value: what when-all, when-any and the detached
// start need to know about it. Every Task<T> converts to one.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<Detail::TaskStateBase> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Running; }
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }
    const std::shared_ptr<Detail::TaskStateBase>& State() const { return _state; }

private:
    std::shared_ptr<Detail::TaskStateBase> _state;
};

}  // namespace Platform::Async
