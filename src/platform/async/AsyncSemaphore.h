#pragma once

#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Platform::Async {

// An async counting semaphore with first-come, first-served admission. One
// slot makes it an async gate. Waiters resume on the main thread. A waiter
// whose token is cancelled leaves the queue, ends cancelled and takes no
// slot. Thread-safe.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int initialCount, int maxCount = 0x7fffffff);
    ~AsyncSemaphore();
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Ends once a slot is held by the caller; at once when one is free and
    // nobody waits before.
    Task<void> WaitAsync(CancellationToken token = {});
    // Takes a free slot without waiting; false when none is free or others wait.
    bool TryWait();
    // Hands the slot to the longest waiter, or frees it. False (and nothing
    // changes) when that would exceed the maximum count: a release without a
    // matching wait.
    bool Release();

    int CurrentCount() const;
    int WaiterCount() const;

    // Releases the slot when it goes out of scope: hold one after the wait
    // so that every path out of the guarded code releases exactly once.
    class ScopedRelease {
    public:
        explicit ScopedRelease(AsyncSemaphore& semaphore) : _semaphore(&semaphore) {}
        ~ScopedRelease() {
            if (_semaphore != nullptr) {
                _semaphore->Release();
            }
        }
        ScopedRelease(const ScopedRelease&) = delete;
        ScopedRelease& operator=(const ScopedRelease&) = delete;

    private:
        AsyncSemaphore* _semaphore;
    };

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Platform::Async
