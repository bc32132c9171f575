#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace QuorvelSocket::Core {

template <typename Signature>
class EventSlot;

// The handlers of one manager event. Subscribing replaces the list as a whole, so a raise on
// another thread keeps walking the list it read; handlers may be called from several threads
// at once.
template <typename Result, typename... Args>
class EventSlot<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;
    using Handlers = std::vector<std::pair<int, Handler>>;

    // Returns the token that unsubscribes the handler.
    int Subscribe(Handler handler) {
        std::lock_guard lock(_lock);
        auto next = std::make_shared<Handlers>(_handlers ? *_handlers : Handlers{});
        next->emplace_back(++_lastToken, std::move(handler));
        _handlers = std::move(next);
        return _lastToken;
    }

    void Unsubscribe(int token) {
        std::lock_guard lock(_lock);
        if (!_handlers) {
            return;
        }
        auto next = std::make_shared<Handlers>();
        for (const auto& entry : *_handlers) {
            if (entry.first != token) {
                next->push_back(entry);
            }
        }
        _handlers = next->empty() ? nullptr : std::move(next);
    }

    void Clear() {
        std::lock_guard lock(_lock);
        _handlers = nullptr;
    }

    // The list as of this call; null when nobody listens.
    std::shared_ptr<const Handlers> Snapshot() const {
        std::lock_guard lock(_lock);
        return _handlers;
    }

    // Calls every handler of the list as of this call, results dropped; one
    // that throws is passed over so that the others still hear the event.
    void RaiseToEach(Args... args) const {
        const std::shared_ptr<const Handlers> handlers = Snapshot();
        if (!handlers) {
            return;
        }
        for (const auto& handler : *handlers) {
            try {
                handler.second(args...);
            } catch (...) {
            }
        }
    }

private:
    mutable std::mutex _lock;
    std::shared_ptr<const Handlers> _handlers;
    int _lastToken = 0;
};

}  // namespace QuorvelSocket::Core
