#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include "net/transports/reliable_udp/kit/BoostedQueue.h"
#include <memory>

namespace Plumwise::Performance {

// BoostedQueues of T0, new ones with the queue's initial capacity of 4.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0>
class BoostedQueuePool {
public:
    using Collection = Types::BoostedQueue<T0>;
    using Storage = PoolStorage<BoostedQueuePool, Collection>;

    // An empty collection, idle or new.
    static std::unique_ptr<Collection> Rent() { return Storage::Rent(); }

    // Clears and keeps `value` for reuse; null is ignored.
    static void Return(std::unique_ptr<Collection> value) {
        if (!value) {
            return;
        }
        value->Clear();
        Storage::Store(std::move(value));
    }

    static void ReturnAndNullifyReference(std::unique_ptr<Collection>& value) {
        Return(std::move(value));
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
