#pragma once

#include "net/transports/reliable_udp/kit/BoostedQueue.h"
#include "net/transports/reliable_udp/kit/CollectionPool.h"

namespace Plumwise::Performance {

// BoostedQueues of T0, new ones with the queue's initial capacity of 4.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0>
class BoostedQueuePool
    : public CollectionPool<BoostedQueuePool<T0>, Types::BoostedQueue<T0>, KitCollectionClear> {};

}  // namespace Plumwise::Performance
