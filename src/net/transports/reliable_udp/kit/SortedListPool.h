#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"
#include "net/transports/reliable_udp/kit/SortedList.h"

namespace Plumwise::Performance {

// Key-ordered lists from T0 to T1 in the default key order.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0, typename T1>
class SortedListPool
    : public CollectionPool<SortedListPool<T0, T1>, Types::SortedList<T0, T1>, KitCollectionClear> {};

}  // namespace Plumwise::Performance
