#pragma once

#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/Logger.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Plumwise::Types {

// The ring shared by RingBuffer and ResettableRingBuffer: a fixed number of slots that
// overwrites its oldest entry when full. Positions run from 0 (oldest) to Count - 1 (newest).
// Storage is rented from the shared array pool. Misuse is logged under `TOwner`'s name and
// otherwise ignored. Not synchronised: one thread at a time.
template <typename T, typename TOwner>
class RingBufferCore {
public:
    static constexpr int DefaultCapacity = 60;

    // Walks the ring oldest first without allocating. A change of Count during the walk is
    // logged and ends it; a change that keeps Count (an Add into a full ring, a Set) is not seen.
    class Enumerator {
    public:
        bool MoveNext() {
            if (_ring == nullptr) {
                return false;
            }
            if (_ring->Count() != _initializeCollectionCount) {
                Logging::Logger<TOwner>::LogError("Collection was modified during enumeration.",
                                                  "MoveNext");
                _entriesEnumerated = _ring->Count();
            }
            if (_entriesEnumerated < _ring->Count()) {
                int slot = _startIndex + _entriesEnumerated;
                if (slot >= _ring->Capacity()) {
                    slot -= _ring->Capacity();
                }
                if (slot >= static_cast<int>(_ring->_collection.size())) {
                    Reset();
                    return false;
                }
                _current = _ring->_collection[static_cast<std::size_t>(slot)];
                ++_entriesEnumerated;
                return true;
            }
            Reset();
            return false;
        }

        const T& Current() const { return _current; }

        void Reset() {
            _ring = nullptr;
            _current = T{};
        }

        void Dispose() {}

    private:
        friend class RingBufferCore;

        void Initialize(const RingBufferCore* ring) {
            if (ring->Count() == 0) {
                return;
            }
            _entriesEnumerated = 0;
            _startIndex = ring->SlotOf(0, false);
            _ring = ring;
            _initializeCollectionCount = ring->Count();
            _current = T{};
        }

        T _current{};
        // The ring's storage is read through the ring itself, which the walk checks first, so a
        // re-initialised ring is never read through an array it has given back.
        const RingBufferCore* _ring = nullptr;
        int _entriesEnumerated = 0;
        int _startIndex = 0;
        int _initializeCollectionCount = 0;
    };

    RingBufferCore() { Initialize(DefaultCapacity); }
    explicit RingBufferCore(int capacity) { Initialize(capacity); }
    ~RingBufferCore() { ReleaseStorage(); }

    RingBufferCore(const RingBufferCore&) = delete;
    RingBufferCore& operator=(const RingBufferCore&) = delete;

    int Count() const { return _written; }
    int Capacity() const { return _capacity; }
    int WriteIndex() const { return _writeIndex; }
    bool Initialized() const { return _initialized; }
    // The number of slots of the rented storage (at least Capacity when there is storage).
    int StorageLength() const { return static_cast<int>(_collection.size()); }

    // Sizes the ring to `capacity` slots and empties it. Storage long enough is kept; a
    // capacity below 1 is logged and changes nothing.
    void Initialize(int capacity) {
        if (capacity < 1) {
            Logging::Logger<TOwner>::LogError("Collection length must be larger than 0.",
                                              "Initialize");
            return;
        }
        bool rented = false;
        if (HasStorage()) {
            const int length = StorageLength();
            Clear();
            if (capacity > length) {
                ReleaseStorage();
                rented = true;
            }
        } else {
            rented = true;
        }
        _capacity = capacity;
        if (rented) {
            _collection =
                Performance::ArrayPool<T>::Shared().Rent(static_cast<std::size_t>(capacity));
            // A pooled array holds what its last renter left; the ring's slots start empty so
            // that Add never hands another user's entry back.
            Clear();
        }
        _initialized = true;
    }

    // Initialises a ring that has none yet (after it went back to its pool) to DefaultCapacity.
    void Initialize() {
        if (_initialized) {
            return;
        }
        Logging::Logger<TOwner>::LogInformation("Instance has been initialized with a default capacity of [" +
                                                    std::to_string(DefaultCapacity) + "].",
                                                "Initialize");
        Initialize(DefaultCapacity);
    }

    // Writes `data` as the newest entry. Returns what the slot held: the evicted oldest entry
    // when the ring was full, else the default value (or a stale entry after RemoveRange).
    T Add(T data) {
        Initialize();
        T previous = std::exchange(_collection[static_cast<std::size_t>(_writeIndex)],
                                   std::move(data));
        IncreaseWritten();
        return previous;
    }

    T Enqueue(T data) { return Add(std::move(data)); }

    // Puts `data` at `simulatedIndex` and moves the entries from there one place newer; a full
    // ring drops its newest entry. Returns the entry that was at the position (now one later).
    // Out of range (position Count and beyond, except 0 on an empty ring) is logged and inserts
    // nothing.
    T Insert(int simulatedIndex, T data) {
        Initialize();
        if (_written == 0 && simulatedIndex == 0) {
            return Add(std::move(data));
        }
        const int targetSlot = CheckedSlot(simulatedIndex);
        if (targetSlot < 0) {
            return T{};
        }
        const bool full = _written == _capacity;
        for (int j = full ? _written - 1 : _written; j > simulatedIndex; --j) {
            Slot(j, true) = Slot(j - 1, true);
        }
        T previous = std::exchange(_collection[static_cast<std::size_t>(targetSlot)],
                                   std::move(data));
        if (!full) {
            IncreaseWritten();
        }
        return previous;
    }

    // The oldest entry, removed; the default value on an empty ring.
    T Dequeue() {
        if (_written == 0) {
            return T{};
        }
        T oldest = _collection[static_cast<std::size_t>(SlotOf(0, false))];
        RemoveRange(true, 1);
        return oldest;
    }

    std::optional<T> TryDequeue() {
        if (_written == 0) {
            return std::nullopt;
        }
        return Dequeue();
    }

    // Drops `length` entries from the oldest end (`fromStart`) or the newest. The slots keep
    // their old contents. A negative length is logged; one of Count or more clears the ring.
    void RemoveRange(bool fromStart, int length) {
        if (length == 0) {
            return;
        }
        if (length < 0) {
            Logging::Logger<TOwner>::LogError("Negative values cannot be removed.", "RemoveRange");
            return;
        }
        if (length >= _written) {
            Clear();
            return;
        }
        _written -= length;
        if (!fromStart) {
            _writeIndex -= length;
            if (_writeIndex < 0) {
                _writeIndex += _capacity;
            }
        }
    }

    // The entry at the position; out of range logs the index error and gives the default value.
    T Get(int simulatedIndex) const {
        const int slot = CheckedSlot(simulatedIndex);
        return slot < 0 ? T{} : _collection[static_cast<std::size_t>(slot)];
    }

    T operator[](int simulatedIndex) const { return Get(simulatedIndex); }

    // Overwrites the entry at the position; out of range logs the index error and changes nothing.
    void Set(int simulatedIndex, T value) {
        const int slot = CheckedSlot(simulatedIndex);
        if (slot >= 0) {
            _collection[static_cast<std::size_t>(slot)] = std::move(value);
        }
    }

    void Clear() {
        if (HasStorage()) {
            for (int slot = 0; slot < _capacity && slot < StorageLength(); ++slot) {
                _collection[static_cast<std::size_t>(slot)] = T{};
            }
        }
        _written = 0;
        _writeIndex = 0;
        _enumerator.Reset();
    }

    Enumerator GetEnumerator() {
        Initialize();
        _enumerator.Initialize(this);
        return _enumerator;
    }

protected:
    bool HasStorage() const { return !_collection.empty(); }

    // Gives the storage back to the shared pool, as it is, and leaves the ring without any.
    void ReleaseStorage() {
        if (HasStorage()) {
            Performance::ArrayPool<T>::Shared().Return(std::move(_collection));
            _collection = {};
        }
    }

    void MarkUninitialized() { _initialized = false; }

private:
    // Position to slot; -1 when out of range. `allowBeyondCount` reaches the free slots after
    // the newest entry, which Insert shifts into.
    int SlotOf(int simulatedIndex, bool allowBeyondCount) const {
        if (simulatedIndex < 0 || simulatedIndex >= _capacity ||
            (!allowBeyondCount && simulatedIndex >= _written)) {
            return -1;
        }
        int slot = _writeIndex + _capacity + simulatedIndex - _written;
        if (slot >= _capacity) {
            slot -= _capacity;
        }
        return slot;
    }

    int CheckedSlot(int simulatedIndex) const {
        const int slot = HasStorage() ? SlotOf(simulatedIndex, false) : -1;
        if (slot < 0) {
            Logging::Logger<TOwner>::LogError("Index [" + std::to_string(simulatedIndex) +
                                                  "] is out of range. Collection Count [" +
                                                  std::to_string(_written) + "] Capacity [" +
                                                  std::to_string(_capacity) + "].",
                                              "GetRealIndex");
        }
        return slot;
    }

    T& Slot(int simulatedIndex, bool allowBeyondCount) {
        return _collection[static_cast<std::size_t>(SlotOf(simulatedIndex, allowBeyondCount))];
    }

    void IncreaseWritten() {
        ++_writeIndex;
        ++_written;
        if (_writeIndex >= _capacity) {
            _writeIndex = 0;
        }
        if (_written > _capacity) {
            _written = _capacity;
        }
    }

    int _writeIndex = 0;
    int _capacity = 0;
    std::vector<T> _collection;
    bool _initialized = false;
    int _written = 0;
    Enumerator _enumerator;
};

}  // namespace Plumwise::Types
