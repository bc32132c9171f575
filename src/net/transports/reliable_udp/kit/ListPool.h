#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include <vector>
#include <memory>

namespace Plumwise::Performance {

// Lists of T0, kept across uses so that a list stops growing at its working size.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0>
class ListPool {
public:
    using Collection = std::vector<T0>;
    using Storage = PoolStorage<ListPool, Collection>;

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
