#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace Hobnook::Backend {

// A handler list of the social cache that any thread may change while
// another raises it. Subscribing and unsubscribing replace the list as a
// whole under a small lock of its own; raising walks the list as it was
// when the pass began, with no lock held, so a handler may subscribe,
// unsubscribe or call back into the cache.
//
// A handler that throws is logged as a warning, "<name> handler threw: "
// and the message. Depending on the event it either ends the pass or the
// remaining handlers still run; the caller never sees the exception.
template <typename... Args>
class SocialDataEvent {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    enum class OnThrow { EndPass, ContinuePass };

    SocialDataEvent(std::string logPrefix, OnThrow onThrow)
        : _logPrefix(std::move(logPrefix)), _onThrow(onThrow) {}
    SocialDataEvent(const SocialDataEvent&) = delete;
    SocialDataEvent& operator=(const SocialDataEvent&) = delete;

    // Ids are never 0.
    SubscriptionId Subscribe(Handler handler) {
        std::lock_guard lock(_listLock);
        auto next = std::make_shared<List>(*_handlers);
        const SubscriptionId id = ++_lastId;
        next->push_back({id, std::move(handler)});
        _handlers = std::move(next);
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        std::lock_guard lock(_listLock);
        auto next = std::make_shared<List>(*_handlers);
        std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
        _handlers = std::move(next);
    }

    void Clear() {
        std::lock_guard lock(_listLock);
        _handlers = std::make_shared<const List>();
    }

    std::size_t Count() const { return Snapshot()->size(); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> handlers = Snapshot();
        for (const Entry& entry : *handlers) {
            if (!Invoke(entry, args...) && _onThrow == OnThrow::EndPass) {
                return;
            }
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_listLock);
        return _handlers;
    }

    // False when the handler threw.
    bool Invoke(const Entry& entry, Args... args) const {
        try {
            entry.handler(args...);
            return true;
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(_logPrefix + " handler threw: " + error.what());
        } catch (...) {
            Platform::Engine::Log::Warning(_logPrefix + " handler threw: unknown exception");
        }
        return false;
    }

    const std::string _logPrefix;
    const OnThrow _onThrow;
    mutable std::mutex _listLock;
    std::shared_ptr<const List> _handlers = std::make_shared<const List>();
    SubscriptionId _lastId = 0;
};

}  // namespace Hobnook::Backend
