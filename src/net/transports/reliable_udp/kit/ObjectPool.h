#pragma once

#include "net/transports/reliable_udp/kit/PoolStorage.h"

#include <memory>

namespace Plumwise::Performance {

// Plain objects of T0, made with its default constructor. Return stores the object as it is:
// the next renter gets it with the state it was given back with. See PoolStorage for the two
// tiers and their limits.
//
//     std::unique_ptr<std::string> builder = ObjectPool<std::string>::Rent();
//     builder->clear();
//     ...
//     ObjectPool<std::string>::ReturnAndNullifyReference(builder);
template <typename T0>
class ObjectPool {
public:
    using Storage = PoolStorage<ObjectPool, T0>;

    static std::unique_ptr<T0> Rent() { return Storage::Rent(); }

    // Keeps `value` for reuse; null is ignored.
    static void Return(std::unique_ptr<T0> value) { Storage::Store(std::move(value)); }

    static void ReturnAndNullifyReference(std::unique_ptr<T0>& value) {
        Return(std::move(value));
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
