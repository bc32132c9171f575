#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Engine {

// An EngineEvent whose handler list may be changed from any thread: subscribing and
// unsubscribing swap the list under a lock, and raising walks a snapshot taken under it, so a
// handler may change the list meanwhile. Handlers run on the raising thread; one that throws is
// logged and the others still run.
template <typename... Args>
class ThreadSafeEngineEvent {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    ThreadSafeEngineEvent() = default;
    explicit ThreadSafeEngineEvent(const char* logPrefix) : _logPrefix(logPrefix) {}
    ThreadSafeEngineEvent(const ThreadSafeEngineEvent&) = delete;
    ThreadSafeEngineEvent& operator=(const ThreadSafeEngineEvent&) = delete;

    // Returns an id for Unsubscribe; ids are never 0.
    SubscriptionId Subscribe(Handler handler) {
        std::lock_guard lock(_mutex);
        const SubscriptionId id = ++_lastId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(SubscriptionId id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }
    void Raise(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (const Entry& entry : snapshot) {
            try {
                entry.handler(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string(_logPrefix) + "event handler failed: " + error.what());
            } catch (...) {
                Log::Error(std::string(_logPrefix) + "event handler failed with an unknown exception");
            }
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    const char* _logPrefix = "";
    mutable std::mutex _mutex;
    std::vector<Entry> _handlers;
    SubscriptionId _lastId = 0;
};

}  // namespace Platform::Engine
