/*
 * Holds the registered callbacks and runs them when cancellation comes. A token passes a callback
 * to the shared CancellationState, which stores it under an id or, if already cancelled, runs it
 * at once; the registration uses that id to take it out again. A mutex guards the flag and the
 * map, and callbacks run outside it.
 */
#include "platform/async/CancellationToken.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/async/CanceledError.h"
#include "platform/async/CancellationState.h"
#include "platform/engine/Log.h"

namespace Platform::Async {

namespace Detail {

namespace {

// Nothing may escape from here: an exception would stop the loop in Cancel and skip the remaining
// callbacks, or reach whoever registered.
void RunCallbackLogged(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("cancellation callback threw: ") + error.what());
    } catch (...) {
        Engine::Log::Error("cancellation callback threw a non-standard exception");
    }
}

}  // namespace

bool CancellationState::IsCanceled() const {
    std::lock_guard lock(_mutex);
    return _canceled;
}

std::uint64_t CancellationState::Add(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        // The check and the insert share one lock, so a Cancel on another thread either finds the
        // callback in the map or has already set the flag; it cannot fall between the two. Ids
        // start at 1, which leaves 0 free to mean "not stored".
        if (!_canceled) {
            const std::uint64_t id = _nextId++;
            _callbacks.emplace(id, std::move(callback));
            return id;
        }
    }
    // The callback was moved only on the path that returned, so it is still whole here. The lock
    // is released because the callback may use this same state, and the mutex is not recursive.
    RunCallbackLogged(callback);
    return 0;
}

void CancellationState::Remove(std::uint64_t id) {
    std::lock_guard lock(_mutex);
    // After a cancel the map is empty, and erasing an id that is not there does nothing.
    _callbacks.erase(id);
}

void CancellationState::Cancel() {
    std::map<std::uint64_t, std::function<void()>> callbacks;
    {
        std::lock_guard lock(_mutex);
        if (_canceled) {
            return;
        }
        // Set before the callbacks run, so one that cancels again returns at once and one that
        // registers gets its callback run directly.
        _canceled = true;
        callbacks.swap(_callbacks);
    }
    // Outside the lock: a callback may register, cancel or look at other tokens.
    for (const auto& [id, callback] : callbacks) {
        RunCallbackLogged(callback);
    }
}

}  // namespace Detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(other._id) {
    // Id 0 marks an empty registration, so the moved-from object's destructor will not remove the
    // callback that now belongs here.
    other._id = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far is removed before the new one is taken over. Without the self
        // check, assigning an object to itself would drop its own callback.
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (_id == 0) {
        return;
    }
    // If the state is gone, its callbacks went with it and there is nothing to remove.
    if (std::shared_ptr<Detail::CancellationState> state = _state.lock()) {
        state->Remove(_id);
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    return _state != nullptr && _state->IsCanceled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw CanceledError();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (_state == nullptr) {
        return {};
    }
    const std::uint64_t id = _state->Add(std::move(callback));
    if (id == 0) {
        return {};
    }
    // The registration keeps only a weak reference, so holding one does not keep the state alive.
    return CancellationRegistration(_state, id);
}

}  // namespace Platform::Async
