/*
 * Runs ads callbacks either directly in the caller or in order on one worker thread, and logs what
 * they throw. The mutex guards the queue and both flags; one condition variable wakes the worker
 * and any waiter alike.
 */
#include "platform/ads/CallbackDelivery.h"

#include <exception>

#include "platform/engine/Log.h"

namespace Platform::Ads {

// The worker starts in either mode and may run at once, so everything WorkLoop uses must be
// initialised before _worker.
CallbackDelivery::CallbackDelivery(Mode mode) : _mode(mode), _worker([this] { WorkLoop(); }) {}

CallbackDelivery::~CallbackDelivery() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    // The join lasts until callbacks already queued have run.
    _worker.join();
}

void CallbackDelivery::RunLogged(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("an ads callback threw: ") + error.what());
    } catch (...) {
        Engine::Log::Error("an ads callback threw a non-standard exception");
    }
}

void CallbackDelivery::Deliver(std::function<void()> callback) {
    if (_mode == Mode::Inline) {
        RunLogged(callback);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(callback));
    }
    _changed.notify_all();
}

bool CallbackDelivery::WaitUntilDelivered(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _queue.empty() && !_busy; });
}

void CallbackDelivery::WorkLoop() {
    while (true) {
        std::function<void()> callback;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Stopping ends the loop only once the queue is empty.
            if (_queue.empty()) {
                return;
            }
            callback = std::move(_queue.front());
            _queue.pop_front();
            // Set under the same lock as the pop, so WaitUntilDelivered cannot mistake an empty
            // queue for finished work.
            _busy = true;
        }
        // The lock is released here, so a callback may itself call Deliver.
        RunLogged(callback);
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _changed.notify_all();
    }
}

}  // namespace Platform::Ads
