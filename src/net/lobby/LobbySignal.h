#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace Hobnook::Net::Lobby {

// The handlers of one lobby event. Raising walks a copy of the list, so a
// handler may subscribe or unsubscribe meanwhile; a handler that throws is
// logged and the others still run. Main thread only.
template <typename... Args>
class LobbySignal {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    // Ids are never 0.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_lastId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    std::size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = _handlers;
        for (const Entry& entry : snapshot) {
            try {
                entry.handler(args...);
            } catch (const std::exception& error) {
                Platform::Engine::Log::Error(std::string("[Lobby] event handler failed: ") + error.what());
            } catch (...) {
                Platform::Engine::Log::Error("[Lobby] event handler failed");
            }
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    SubscriptionId _lastId = 0;
};

}  // namespace Hobnook::Net::Lobby
