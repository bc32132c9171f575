#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include <unordered_set>
#include <memory>

namespace Plumwise::Performance {

// Hash sets of T0 with the default hash and equality.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0>
class HashSetPool {
public:
    using Collection = std::unordered_set<T0>;
    using Storage = PoolStorage<HashSetPool, Collection>;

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
