#pragma once

#include <memory>
#include <utility>

#include "platform/async/TaskCompletionSource.h"

namespace Platform::Async {

// The completion source a platform callback is to end, shared by that
// callback's copies. When the last copy goes without having ended the task
// (whatever was to call it, a platform or a connection, was torn down with
// the callback still waiting in it), nothing can end the task any more, so it
// is abandoned: the frames awaiting it are destroyed instead of waiting for
// ever. Once the task ended, going changes nothing.
template <typename T>
class CallbackCompletion {
public:
    static std::shared_ptr<CallbackCompletion> Of(TaskCompletionSource<T> source) {
        return std::shared_ptr<CallbackCompletion>(new CallbackCompletion(std::move(source)));
    }

    ~CallbackCompletion() { _source.Abandon(); }
    CallbackCompletion(const CallbackCompletion&) = delete;
    CallbackCompletion& operator=(const CallbackCompletion&) = delete;

    const TaskCompletionSource<T>& Source() const { return _source; }

private:
    explicit CallbackCompletion(TaskCompletionSource<T> source) : _source(std::move(source)) {}

    TaskCompletionSource<T> _source;
};

}  // namespace Platform::Async
