/*
 * Limits concurrent work by handing out slots: a wait takes a free slot at once or joins a queue,
 * and a release passes its slot to the longest waiter or returns it to the count. The mutex in the
 * shared state guards the count and the queue. Waiters are queued only while the count is 0, so a
 * newcomer cannot overtake them. A queued waiter leaves the queue either by release or by
 * cancellation, and whichever removes it decides how its task ends.
 */
#include "platform/async/AsyncSemaphore.h"

#include <list>
#include <mutex>

#include "platform/async/TaskCompletionSource.h"

namespace Platform::Async {

namespace {

struct Waiter {
    TaskCompletionSource<void> done;
    CancellationRegistration registration;
};

}  // namespace

struct AsyncSemaphore::State {
    mutable std::mutex mutex;
    int count = 0;
    int maxCount = 0;
    std::list<std::shared_ptr<Waiter>> waiters;

    // True when the waiter was still queued; only then may it end cancelled.
    bool RemoveWaiter(const std::shared_ptr<Waiter>& waiter) {
        std::lock_guard lock(mutex);
        for (auto it = waiters.begin(); it != waiters.end(); ++it) {
            if (*it == waiter) {
                waiters.erase(it);
                return true;
            }
        }
        return false;
    }
};

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : _state(std::make_shared<State>()) {
    // The maximum is at least 1 and must be set first, as the count is clamped to it: 5 of 3
    // starts at 3, and -1 starts at 0.
    _state->maxCount = maxCount < 1 ? 1 : maxCount;
    _state->count =
        initialCount < 0 ? 0 : (initialCount > _state->maxCount ? _state->maxCount : initialCount);
}

AsyncSemaphore::~AsyncSemaphore() = default;

Task<void> AsyncSemaphore::WaitAsync(CancellationToken token) {
    // Checked before the count, so a token already cancelled takes no slot even when one is free.
    if (token.IsCancellationRequested()) {
        return Task<void>::Canceled();
    }
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard lock(_state->mutex);
        if (_state->count > 0 && _state->waiters.empty()) {
            --_state->count;
            return CompletedTask();
        }
        _state->waiters.push_back(waiter);
    }
    if (token.CanBeCanceled()) {
        // Weak pointers let the semaphore and the waiter go away while the token still holds the
        // callback, which then does nothing.
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Waiter> weakWaiter = waiter;
        // Registered with the mutex released, because the callback locks it in RemoveWaiter and
        // the mutex is not recursive.
        CancellationRegistration registration = token.Register([weakState, weakWaiter] {
            std::shared_ptr<State> state = weakState.lock();
            std::shared_ptr<Waiter> queued = weakWaiter.lock();
            // If a release has already popped the waiter, removal returns false and the
            // cancellation is ignored.
            if (state && queued && state->RemoveWaiter(queued)) {
                queued->done.TrySetCanceled();
            }
        });
        std::lock_guard lock(_state->mutex);
        waiter->registration = std::move(registration);
    }
    return waiter->done.Task();
}

// Takes a slot only if one is free right now; it never queues.
bool AsyncSemaphore::TryWait() {
    std::lock_guard lock(_state->mutex);
    if (_state->count > 0 && _state->waiters.empty()) {
        --_state->count;
        return true;
    }
    return false;
}

bool AsyncSemaphore::Release() {
    std::shared_ptr<Waiter> next;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->waiters.empty()) {
            // A release beyond the maximum is refused and leaves the count unchanged.
            if (_state->count >= _state->maxCount) {
                return false;
            }
            ++_state->count;
            return true;
        }
        // The count stays at 0 here because the slot passes straight to the waiter, leaving no
        // moment for another caller to grab it.
        next = _state->waiters.front();
        _state->waiters.pop_front();
        // Popped under the lock, so its cancellation can no longer take it: the slot is its.
        next->registration.Dispose();
    }
    // Completed after the lock is released, so code that resumes from the task can call the
    // semaphore again without deadlocking.
    next->done.TrySetResult();
    return true;
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(_state->mutex);
    // A snapshot: other threads may change the count as soon as the lock is released.
    return _state->count;
}

int AsyncSemaphore::WaiterCount() const {
    std::lock_guard lock(_state->mutex);
    return static_cast<int>(_state->waiters.size());
}

}  // namespace Platform::Async
