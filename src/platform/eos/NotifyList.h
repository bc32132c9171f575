#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

// The handlers registered for one kind of notification. Ids are never 0
// (0 is "no registration"); a handler may remove itself or others while
// the notification is raised, and those removed are not called after.
template <typename Info>
class NotifyList {
public:
    using Handler = std::function<void(const Info&)>;

    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = _nextId++;
        _handlers[id] = std::move(handler);
        return id;
    }
    void Remove(std::uint64_t id) { _handlers.erase(id); }
    bool IsEmpty() const { return _handlers.empty(); }
    bool Contains(std::uint64_t id) const { return _handlers.count(id) != 0; }

    void Raise(std::string_view what, const Info& info) {
        std::map<std::uint64_t, Handler> snapshot = _handlers;
        // Not a structured binding: clang 14 cannot capture one in the lambda.
        for (const auto& entry : snapshot) {
            const Handler& handler = entry.second;
            if (_handlers.count(entry.first) != 0) {
                PlatformCore::Guarded(what, [&] { handler(info); });
            }
        }
    }

private:
    std::uint64_t _nextId = 1;
    std::map<std::uint64_t, Handler> _handlers;
};

}  // namespace Platform::Eos
