#pragma once

#include "net/transports/reliable_udp/kit/BoostedQueuePool.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/PoolElementReset.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Each element leaves the queue (its slot cleared) before it is reset, so the queue is empty
// afterwards, or holds what follows a failing element.
struct ResetEachDequeued {
    template <typename TQueue>
    static void Reset(TQueue& queue) {
        while (queue.Count() > 0) {
            const auto element = queue.Dequeue(true);
            PoolElementReset::Reset(element);
        }
    }
};

// BoostedQueues whose elements reset themselves as they are dequeued front to back.
// It shares BoostedQueuePool<T0>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0>
class ResettableBoostedQueuePool : public ResettableCollectionPool<BoostedQueuePool<T0>, ResetEachDequeued> {
};

}  // namespace Plumwise::Performance
