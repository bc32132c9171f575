#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"

#include <memory>

namespace Plumwise::Performance {

// How a pooled collection is emptied before it is stored: the standard containers' clear().
struct StandardCollectionClear {
    template <typename TCollection>
    static void Clear(TCollection& collection) {
        collection.clear();
    }
};

// The kit's own containers (BoostedQueue, RingBuffer, SortedList) spell it Clear().
struct KitCollectionClear {
    template <typename TCollection>
    static void Clear(TCollection& collection) {
        collection.Clear();
    }
};

// The body every plain collection pool shares. `TPool` is the named pool deriving from it and
// keys the storage, so each named pool keeps stacks of its own. Return clears the collection
// (its storage is kept) before storing it; see PoolStorage for the two tiers and their limits.
template <typename TPool, typename TCollection, typename TClear = StandardCollectionClear>
class CollectionPool {
public:
    using Collection = TCollection;
    using Storage = PoolStorage<TPool, Collection>;

    // An empty collection, idle or new.
    static std::unique_ptr<Collection> Rent() { return Storage::Rent(); }

    // Clears and keeps `value` for reuse; null is ignored.
    static void Return(std::unique_ptr<Collection> value) {
        if (!value) {
            return;
        }
        TClear::Clear(*value);
        Storage::Store(std::move(value));
    }

    static void ReturnAndNullifyReference(std::unique_ptr<Collection>& value) {
        Return(std::move(value));
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
