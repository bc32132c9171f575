#pragma once

#include "net/transports/reliable_udp/kit/PoolElementReset.h"
#include "net/transports/reliable_udp/kit/PoolReturnType.h"

#include <memory>

namespace Plumwise::Performance {

// Reset steps: which elements of a collection given back are reset, and in what order.

// Every element, in the collection's iteration order.
struct ResetEachElement {
    template <typename TCollection>
    static void Reset(TCollection& collection) {
        for (const auto& element : collection) {
            PoolElementReset::Reset(element);
        }
    }
};

// Every entry's key, in iteration order.
struct ResetEachKey {
    template <typename TCollection>
    static void Reset(TCollection& collection) {
        for (const auto& entry : collection) {
            PoolElementReset::Reset(entry.first);
        }
    }
};

// Every entry's value, in iteration order.
struct ResetEachValue {
    template <typename TCollection>
    static void Reset(TCollection& collection) {
        for (const auto& entry : collection) {
            PoolElementReset::Reset(entry.second);
        }
    }
};

// Every entry's key, then its value, in iteration order.
struct ResetEachKeyThenValue {
    template <typename TCollection>
    static void Reset(TCollection& collection) {
        for (const auto& entry : collection) {
            PoolElementReset::Reset(entry.first);
            PoolElementReset::Reset(entry.second);
        }
    }
};

// The body every resettable collection pool shares: it resets a collection's elements with
// `TReset`, then gives the collection to the plain pool `TPlain`, whose storage it shares.
// A throwing OnReturn ends the walk there and reaches the caller; the collection then stays
// with the caller. The caller makes sure no other thread changes the collection while it is
// given back.
template <typename TPlain, typename TReset>
class ResettableCollectionPool {
public:
    using Plain = TPlain;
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
        TReset::Reset(*value);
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
