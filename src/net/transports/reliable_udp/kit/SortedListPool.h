#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include "net/transports/reliable_udp/kit/SortedList.h"
#include <memory>

namespace Plumwise::Performance {

// Key-ordered lists from T0 to T1 in the default key order.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0, typename T1>
class SortedListPool {
public:
    using Collection = Types::SortedList<T0, T1>;
    using Storage = PoolStorage<SortedListPool, Collection>;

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
