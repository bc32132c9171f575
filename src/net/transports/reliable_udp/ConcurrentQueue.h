#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace QuorvelSocket::Transport {

// A first-in first-out queue that library threads fill and the main thread drains.
template <typename T>
class ConcurrentQueue {
public:
    void Enqueue(T value) {
        std::lock_guard lock(_lock);
        _items.push_back(std::move(value));
    }

    std::optional<T> TryDequeue() {
        std::lock_guard lock(_lock);
        if (_items.empty()) {
            return std::nullopt;
        }
        T value = std::move(_items.front());
        _items.pop_front();
        return value;
    }

    void Clear() {
        std::lock_guard lock(_lock);
        _items.clear();
    }

private:
    std::mutex _lock;
    std::deque<T> _items;
};

}  // namespace QuorvelSocket::Transport
