#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Engine {

// A list of handlers raised together. Raising walks a copy of the list, so a
// handler may subscribe or unsubscribe any handler meanwhile; a handler that
// throws is logged and the others still run. Main thread only.
template <typename... Args>
class EngineEvent {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    EngineEvent() = default;
    // logPrefix leads the line logged for a handler that throws, naming the
    // subsystem the event belongs to (for example "[Voice] ").
    explicit EngineEvent(const char* logPrefix) : _logPrefix(logPrefix) {}

    // Returns an id for Unsubscribe; ids are never 0.
    std::uint64_t Subscribe(Handler handler) {
        const std::uint64_t id = ++_lastId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(std::uint64_t id) {
        std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { _handlers.clear(); }
    size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = _handlers;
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
        std::uint64_t id;
        Handler handler;
    };
    const char* _logPrefix = "";
    std::vector<Entry> _handlers;
    std::uint64_t _lastId = 0;
};

}  // namespace Platform::Engine
