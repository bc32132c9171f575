/*
 * Collects callbacks posted from any thread, and timers as they fall due, in one queue and runs
 * them in batches on the thread that pumps. One mutex guards the queue, the timer map and the main
 * thread's id, but it is released before any work runs, so work may itself post, set timers or
 * cancel them. Pump puts due timers behind the work already queued, swaps the whole queue out and
 * runs that batch. Destruction first withdraws the dispatcher as the main one, then drops what it
 * still holds.
 */
#include "platform/async/Dispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include "platform/async/SteadyClock.h"
#include "platform/engine/Log.h"

namespace Platform::Async {

namespace {

std::atomic<Dispatcher*> InstalledMain{nullptr};
// Unique across dispatchers, so an id kept from one can never cancel another's timer.
std::atomic<Dispatcher::TimerId> NextTimerId{1};

// Built on first use. The clock is declared first so that it is destroyed after the dispatcher,
// which keeps a reference to it.
Dispatcher& BuiltInMain() {
    static SteadyClock clock;
    static Dispatcher dispatcher(clock);
    return dispatcher;
}

// Catches around a single item, so one that throws does not stop the rest of its batch. Abandon
// callbacks go through here too, because they can run inside the destructor, where an escaping
// exception would end the process.
void RunLogged(const Dispatcher::Work& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("main-thread work threw: ") + error.what());
    } catch (...) {
        Engine::Log::Error("main-thread work threw a non-standard exception");
    }
}

}  // namespace

// The clock is held by reference and must outlive the dispatcher.
Dispatcher::Dispatcher(const IClock& clock) : _clock(clock), _mainThread(std::this_thread::get_id()) {}

Dispatcher::~Dispatcher() {
    Dispatcher* self = this;
    // Clears the pointer only while it still names this dispatcher; another one installed since
    // then stays. After this, frames torn down below that post to Main() no longer reach this
    // object.
    InstalledMain.compare_exchange_strong(self, nullptr);
    DestroyPending();
}

void Dispatcher::DestroyPending() {
    // Dropping a frame can drop more (its awaiters, a timer it set): a few
    // rounds settle that; anything left past them goes with the containers.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds; ++round) {
        // Emptied into locals so that destructors and abandon callbacks run without the mutex,
        // which they may need for posting or cancelling.
        std::deque<Work> queue;
        std::multimap<std::chrono::milliseconds, Timer> timers;
        {
            std::lock_guard lock(_mutex);
            queue.swap(_queue);
            timers.swap(_timers);
        }
        // With nothing dropped in turn, the first round clears the items and the second ends here.
        if (queue.empty() && timers.empty()) {
            return;
        }
        queue.clear();
        for (auto& [due, timer] : timers) {
            (void)due;
            timer.work = nullptr;
            if (timer.abandon) {
                RunLogged(timer.abandon);
            }
        }
    }
}

void Dispatcher::Post(Work work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    // Wakes a thread waiting in PumpUntil; done after unlocking, so it need not wait for this
    // thread to release the mutex.
    _posted.notify_all();
}

Dispatcher::TimerId Dispatcher::PostAfter(std::chrono::milliseconds delay, Work work) {
    return PostAfter(delay, std::move(work), nullptr);
}

Dispatcher::TimerId Dispatcher::PostAfter(std::chrono::milliseconds delay, Work work, Work abandon) {
    std::lock_guard lock(_mutex);
    const TimerId id = NextTimerId.fetch_add(1);
    // A negative delay counts as zero: at clock 500, a delay of -20 is due at 500, behind timers
    // already set for 500.
    const std::chrono::milliseconds due = _clock.Now() + std::max(delay, std::chrono::milliseconds(0));
    _timers.emplace(due, Timer{id, std::move(work), std::move(abandon)});
    return id;
}

bool Dispatcher::CancelTimer(TimerId id) {
    std::lock_guard lock(_mutex);
    // The map is keyed by deadline, so an id takes a linear search. A timer that Pump has already
    // taken is not found, and its work still runs. Cancelling does not call the abandon callback.
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        if (it->second.id == id) {
            _timers.erase(it);
            return true;
        }
    }
    return false;
}

// The caller holds _mutex. Only the work moves on and the abandon callback is dropped here; Pump
// swaps the queue out under the same lock, so no fired timer is left in _queue for DestroyPending
// to drop without its abandon.
void Dispatcher::MoveDueTimersLocked() {
    const std::chrono::milliseconds now = _clock.Now();
    // The multimap keeps deadline order, and equal deadlines in the order they were set.
    while (!_timers.empty() && _timers.begin()->first <= now) {
        _queue.push_back(std::move(_timers.begin()->second.work));
        _timers.erase(_timers.begin());
    }
}

int Dispatcher::Pump() {
    std::deque<Work> batch;
    {
        std::lock_guard lock(_mutex);
        _mainThread = std::this_thread::get_id();
        MoveDueTimersLocked();
        batch.swap(_queue);
    }
    for (const Work& work : batch) {
        RunLogged(work);
    }
    return static_cast<int>(batch.size());
}

int Dispatcher::PumpUntilIdle(int maxPumps) {
    int total = 0;
    for (int i = 0; i < maxPumps; ++i) {
        const int ran = Pump();
        total += ran;
        // An empty pump is not enough to stop: another thread may have posted, or a timer come
        // due, since it took its batch. Timers still in the future do not keep the loop going.
        if (ran == 0 && !HasPendingWork()) {
            break;
        }
    }
    return total;
}

bool Dispatcher::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds realTimeout) {
    // The condition may turn true on another thread without anything being
    // posted, so the wait wakes on a post or after a short slice to look again.
    constexpr std::chrono::milliseconds Slice(1);
    const auto giveUpAt = std::chrono::steady_clock::now() + realTimeout;
    while (true) {
        // Pumping and testing come before the time check, so even a zero time-out gets one round
        // of both.
        PumpUntilIdle();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
        std::unique_lock lock(_mutex);
        _posted.wait_for(lock, Slice, [this] { return !_queue.empty(); });
    }
}

bool Dispatcher::HasPendingWork() const {
    std::lock_guard lock(_mutex);
    if (!_queue.empty()) {
        return true;
    }
    return !_timers.empty() && _timers.begin()->first <= _clock.Now();
}

std::size_t Dispatcher::TimerCount() const {
    std::lock_guard lock(_mutex);
    return _timers.size();
}

std::optional<std::chrono::milliseconds> Dispatcher::NextTimerDue() const {
    std::lock_guard lock(_mutex);
    if (_timers.empty()) {
        return std::nullopt;
    }
    return _timers.begin()->first;
}

bool Dispatcher::IsMainThread() const {
    std::lock_guard lock(_mutex);
    return _mainThread == std::this_thread::get_id();
}

Dispatcher& Dispatcher::Main() {
    Dispatcher* installed = InstalledMain.load();
    return installed != nullptr ? *installed : BuiltInMain();
}

void Dispatcher::SetMain(Dispatcher* dispatcher) {
    InstalledMain.store(dispatcher);
}

}  // namespace Platform::Async
