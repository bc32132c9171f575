#include "platform/async/Delay.h"

#include <memory>

#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"

namespace Platform::Async {

namespace {

// Keeps the cancellation callback registered until the task ends, then drops it.
void ReleaseRegistrationAtEnd(const Task<void>& task, CancellationRegistration registration) {
    auto held = std::make_shared<CancellationRegistration>(std::move(registration));
    task.State()->OnCompletedInline([held] { held->Dispose(); });
}

}  // namespace

Task<void> Delay(std::chrono::milliseconds delay, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<void>::Canceled();
    }
    if (delay.count() <= 0) {
        return CompletedTask();
    }
    TaskCompletionSource<void> done;
    Dispatcher& dispatcher = Dispatcher::Main();
    // At shutdown the unfired timer abandons the delay, and the frame waiting on it goes too.
    const Dispatcher::TimerId timer = dispatcher.PostAfter(
        delay, [done] { done.TrySetResult(); }, [done] { done.Abandon(); });
    if (token.CanBeCanceled()) {
        ReleaseRegistrationAtEnd(done.Task(), token.Register([done, &dispatcher, timer] {
            if (done.TrySetCanceled()) {
                dispatcher.CancelTimer(timer);
            }
        }));
    }
    return done.Task();
}

Task<void> WhenCanceled(CancellationToken token) {
    TaskCompletionSource<void> done;
    ReleaseRegistrationAtEnd(done.Task(), token.Register([done] { done.TrySetCanceled(); }));
    return done.Task();
}

void NextFrame::await_suspend(std::coroutine_handle<> awaiting) const {
    Dispatcher::Main().Post([awaiting] { awaiting.resume(); });
}

}  // namespace Platform::Async
