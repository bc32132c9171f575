#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include <unordered_map>
#include <memory>

namespace Plumwise::Performance {

// Hash maps from T0 to T1 with the default hash and equality.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0, typename T1>
class DictionaryPool {
public:
    using Collection = std::unordered_map<T0, T1>;
    using Storage = PoolStorage<DictionaryPool, Collection>;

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
