#pragma once

#include <chrono>
#include <coroutine>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Platform::Async {

// Ends once the main dispatcher's clock has moved on by the delay (real
// time, never scaled or paused). A delay of zero or less ends at once. When
// the token is cancelled first the task ends cancelled and its timer is
// dropped.
Task<void> Delay(std::chrono::milliseconds delay, CancellationToken token = {});

// Ends (cancelled) when the token is cancelled, never otherwise; for racing
// an operation against its caller's cancellation.
Task<void> WhenCanceled(CancellationToken token);

// co_await NextFrame() resumes in the next pump of the main dispatcher.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace Platform::Async
