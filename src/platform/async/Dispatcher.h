#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/async/IClock.h"

namespace Platform::Async {

// The main-thread queue. Any thread posts work; the frame loop calls Pump
// once per frame on the main thread, which runs the timers that are due and
// then everything posted before the pump began. Work posted while pumping
// waits for the next pump, so a continuation that re-posts itself cannot
// stall a frame. An exception thrown by posted work is logged, never
// passed on to the frame loop.
class Dispatcher {
public:
    using Work = std::function<void()>;
    using TimerId = std::uint64_t;

    explicit Dispatcher(const IClock& clock);
    // Destroys what it still holds (see DestroyPending).
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    const IClock& Clock() const { return _clock; }

    void Post(Work work);
    // Work that is posted once the clock reaches now + delay. Returns an id
    // for CancelTimer; ids are never 0.
    TimerId PostAfter(std::chrono::milliseconds delay, Work work);
    // The same; `abandon` runs instead of the work when the timer is dropped
    // unfired by DestroyPending.
    TimerId PostAfter(std::chrono::milliseconds delay, Work work, Work abandon);
    // False when the timer already fired or was cancelled.
    bool CancelTimer(TimerId id);

    // Drops the posted work and the timers without running them, running the
    // timers' abandon callbacks, so tasks waiting on them (and the frames
    // suspended on those) are destroyed rather than left at shutdown. Again
    // for what that drops in turn, within a bound.
    void DestroyPending();

    // Runs due timers and the posted work; returns how many items ran.
    int Pump();
    // Pumps until nothing is due and nothing is queued (bounded, for tests
    // that want a whole chain of continuations to settle).
    int PumpUntilIdle(int maxPumps = 1000);
    // Waits (really, up to the time-out) for work posted from other threads,
    // pumping as it arrives, until the condition holds. For tests of worker
    // threads; returns the condition's last value.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds realTimeout);

    bool HasPendingWork() const;
    std::size_t TimerCount() const;
    // When the earliest timer is due, if any is set.
    std::optional<std::chrono::milliseconds> NextTimerDue() const;
    // True on the thread that last pumped (or built) this dispatcher.
    bool IsMainThread() const;

    // The dispatcher that task continuations are posted to.
    static Dispatcher& Main();
    // Installs the main dispatcher (nullptr restores the built-in one, which
    // nothing pumps until the app installs its own).
    static void SetMain(Dispatcher* dispatcher);

private:
    struct Timer {
        TimerId id;
        Work work;
        Work abandon;
    };

    void MoveDueTimersLocked();

    const IClock& _clock;
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<Work> _queue;
    std::multimap<std::chrono::milliseconds, Timer> _timers;
    std::thread::id _mainThread;
};

}  // namespace Platform::Async
