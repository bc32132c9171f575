#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include <deque>
#include <memory>

namespace Plumwise::Performance {

// First-in first-out queues of T0 (push_back, pop_front).
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0>
class QueuePool {
public:
    using Collection = std::deque<T0>;
    using Storage = PoolStorage<QueuePool, Collection>;

    // An empty collection, idle or new.
    static std::unique_ptr<Collection> Rent() { return Storage::Rent(); }

    // Clears and keeps `value` for reuse; null is ignored.
    static void Return(std::unique_ptr<Collection> value) {
        if (!value) {
            return;
        }
        value->clear();
        Storage::Store(std::move(value));
    }

    static void ReturnAndNullifyReference(std::unique_ptr<Collection>& value) {
        Return(std::move(value));
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
