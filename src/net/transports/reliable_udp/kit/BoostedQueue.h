#pragma once

#include "net/transports/reliable_udp/kit/Logger.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Plumwise::Types {

// A first-in first-out queue over a circular array that doubles when full, readable by
// position (0 = oldest). Dequeue can leave the slot as it was to save the write. Not
// synchronised: one thread at a time.
template <typename T>
class BoostedQueue {
public:
    static constexpr int InitialCapacity = 4;

    BoostedQueue() : _collection(InitialCapacity) {}

    int Capacity() const { return static_cast<int>(_collection.size()); }
    int Count() const { return _written; }
    int WriteIndex() const { return _writeIndex; }

    void Enqueue(T data) {
        if (_written == Capacity()) {
            Grow();
        }
        if (_writeIndex >= Capacity()) {
            _writeIndex = 0;
        }
        _collection[_writeIndex] = std::move(data);
        ++_writeIndex;
        ++_written;
    }

    // The oldest entry, or the default value when the queue is empty. With `defaultArrayEntry`
    // its slot is reset; without it a copyable entry stays in the slot.
    T Dequeue(bool defaultArrayEntry = true) {
        if (_written == 0) {
            return T{};
        }
        T entry = TakeSlot(_collection[_read], defaultArrayEntry);
        ++_read;
        if (_read >= Capacity()) {
            _read = 0;
        }
        --_written;
        return entry;
    }

    std::optional<T> TryDequeue(bool defaultArrayEntry = true) {
        if (_written == 0) {
            return std::nullopt;
        }
        return Dequeue(defaultArrayEntry);
    }

    // Throws std::logic_error("Queue of type <T> is empty.") on an empty queue.
    const T& Peek() const {
        if (_written == 0) {
            throw std::logic_error("Queue of type " + Logging::TypeName::Of<T>().Name() +
                                   " is empty.");
        }
        return _collection[_read];
    }

    std::optional<T> TryPeek() const {
        if (_written == 0) {
            return std::nullopt;
        }
        return Peek();
    }

    T GetIndexOrDefault(int simulatedIndex) const {
        const int slot = SlotOf(simulatedIndex);
        return slot < 0 ? T{} : _collection[slot];
    }

    // Out of range logs the index error and throws std::out_of_range.
    T& operator[](int simulatedIndex) { return _collection[CheckedSlot(simulatedIndex)]; }
    const T& operator[](int simulatedIndex) const {
        return _collection[CheckedSlot(simulatedIndex)];
    }

    // Empties the queue and resets every slot; the storage keeps its length.
    void Clear() {
        _writeIndex = 0;
        _read = 0;
        _written = 0;
        for (T& slot : _collection) {
            slot = T{};
        }
    }

private:
    static T TakeSlot(T& slot, bool defaultArrayEntry) {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (!defaultArrayEntry) {
                return slot;
            }
        }
        return std::exchange(slot, T{});
    }

    void Grow() {
        const int count = _written;
        std::vector<T> grown(static_cast<std::size_t>(count) * 2);
        int target = 0;
        for (int slot = _read; slot < Capacity(); ++slot) {
            grown[target++] = std::move(_collection[slot]);
        }
        for (int slot = 0; slot < _read; ++slot) {
            grown[target++] = std::move(_collection[slot]);
        }
        _collection = std::move(grown);
        _read = 0;
        _writeIndex = count;
    }

    int SlotOf(int simulatedIndex) const {
        if (simulatedIndex < 0 || simulatedIndex >= Capacity() || simulatedIndex >= _written) {
            return -1;
        }
        int slot = _writeIndex + Capacity() + simulatedIndex - _written;
        if (slot >= Capacity()) {
            slot -= Capacity();
        }
        return slot;
    }

    int CheckedSlot(int simulatedIndex) const {
        const int slot = SlotOf(simulatedIndex);
        if (slot < 0) {
            Logging::Logger<BoostedQueue>::LogError(
                "Index " + std::to_string(simulatedIndex) + " is out of range. Collection count is " +
                    std::to_string(_written) + ", Capacity is " + std::to_string(Capacity()),
                "GetRealIndex");
            throw std::out_of_range("Index " + std::to_string(simulatedIndex) +
                                    " is out of range.");
        }
        return slot;
    }

    std::vector<T> _collection;
    int _writeIndex = 0;
    int _read = 0;
    int _written = 0;
};

}  // namespace Plumwise::Types
