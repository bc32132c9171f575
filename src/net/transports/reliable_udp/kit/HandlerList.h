#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Plumwise::Types {

// The subscriber list behind one of the kit's events. Subscribing and unsubscribing replace
// the list as a whole, so a raise that is running keeps walking the list it started with and
// no subscription made from another thread at the same time is lost.
//
//     HandlerList<bool> focusChanged;
//     const int token = focusChanged.Subscribe([](bool isFocused) { ... });
//     focusChanged.Raise(true);
//     focusChanged.Unsubscribe(token);
template <typename... TArgs>
class HandlerList {
public:
    using Handler = std::function<void(TArgs...)>;

    // Returns the token that unsubscribes this handler.
    int Subscribe(Handler handler) {
        std::lock_guard lock(_lock);
        auto next = std::make_shared<Entries>(_entries ? *_entries : Entries{});
        const int token = ++_lastToken;
        next->emplace_back(token, std::move(handler));
        _entries = std::move(next);
        return token;
    }

    // An unknown token is ignored.
    void Unsubscribe(int token) {
        std::lock_guard lock(_lock);
        if (!_entries) {
            return;
        }
        auto next = std::make_shared<Entries>();
        for (const auto& entry : *_entries) {
            if (entry.first != token) {
                next->push_back(entry);
            }
        }
        _entries = next->empty() ? nullptr : std::move(next);
    }

    bool HasSubscribers() const {
        std::lock_guard lock(_lock);
        return _entries != nullptr;
    }

    // Calls every handler subscribed when the raise began, outside the list's lock, so a
    // handler may subscribe or unsubscribe.
    void Raise(TArgs... args) const {
        std::shared_ptr<const Entries> entries;
        {
            std::lock_guard lock(_lock);
            entries = _entries;
        }
        if (!entries) {
            return;
        }
        for (const auto& entry : *entries) {
            entry.second(args...);
        }
    }

private:
    using Entries = std::vector<std::pair<int, Handler>>;

    mutable std::mutex _lock;
    std::shared_ptr<const Entries> _entries;
    int _lastToken = 0;
};

}  // namespace Plumwise::Types
