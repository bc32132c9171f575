#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/PoolElementReset.h"
#include "net/transports/reliable_udp/kit/PoolReturnType.h"
#include "net/transports/reliable_udp/kit/DictionaryPool.h"

#include <memory>

namespace Plumwise::Performance {

// Hash maps whose keys and values reset themselves, per entry the key first.
// It shares DictionaryPool<T0, T1>'s storage. A throwing OnReturn ends the walk there and reaches the caller; the
// collection then stays with the caller. The caller makes sure no other thread changes the
// collection while it is given back.
template <typename T0, typename T1>
class ResettableT0T1DictionaryPool {
public:
    using Plain = DictionaryPool<T0, T1>;
    using Collection = typename Plain::Collection;

    // An empty collection; nothing is called on elements.
    static std::unique_ptr<Collection> Rent() { return Plain::Rent(); }

    // Resets the elements, then with PoolReturnType::Return gives the collection to the plain
    // pool (`value` is left empty); with None it stays in `value`, elements and all. Null is
    // ignored.
    static void Return(std::unique_ptr<Collection>& value, PoolReturnType collectionReturnType) {
        if (!value) {
            return;
        }
        for (const auto& entry : *value) {
            PoolElementReset::Reset(entry.first);
            PoolElementReset::Reset(entry.second);
        }
        if (collectionReturnType == PoolReturnType::Return) {
            Plain::Return(std::move(value));
        }
    }

    // Return, then `value` is emptied whichever the return type (with None the collection is
    // destroyed; its elements are only reset).
    static void ReturnAndNullifyReference(std::unique_ptr<Collection>& value,
                                          PoolReturnType collectionReturnType) {
        Return(value, collectionReturnType);
        value = nullptr;
    }
};

}  // namespace Plumwise::Performance
