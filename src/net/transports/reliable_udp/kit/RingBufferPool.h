#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"
#include "net/transports/reliable_udp/kit/RingBuffer.h"
#include <memory>

namespace Plumwise::Performance {

// RingBuffers of T0, new ones with the default capacity of 60.
// Return clears the collection (its storage is kept) before storing it; see PoolStorage for
// the two tiers and their limits.
template <typename T0>
class RingBufferPool {
public:
    using Collection = Types::RingBuffer<T0>;
    using Storage = PoolStorage<RingBufferPool, Collection>;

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
