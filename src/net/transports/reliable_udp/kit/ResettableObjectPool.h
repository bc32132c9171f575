#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ObjectPool.h"

#include <memory>
#include <type_traits>

namespace Plumwise::Performance {

// Objects that reset themselves: OnRent on the way out, OnReturn on the way back. It shares
// ObjectPool<T0>'s stacks, limits and lock. A throwing OnRent or OnReturn reaches the caller
// and the object is destroyed, neither handed out nor stored.
template <typename T0>
class ResettableObjectPool {
    static_assert(std::is_base_of_v<IPoolResettable, T0>, "pooled type must be IPoolResettable");

public:
    static std::unique_ptr<T0> Rent() {
        std::unique_ptr<T0> value = ObjectPool<T0>::Rent();
        value->OnRent();
        return value;
    }

    // Null is ignored.
    static void Return(std::unique_ptr<T0> value) {
        if (!value) {
            return;
        }
        value->OnReturn();
        ObjectPool<T0>::Return(std::move(value));
    }

    static void ReturnAndNullifyReference(std::unique_ptr<T0>& value) {
        Return(std::move(value));
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
