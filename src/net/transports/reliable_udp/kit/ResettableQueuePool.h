#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/QueuePool.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Queues whose elements reset themselves, front to back, left in the queue.
// It shares QueuePool<T0>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0>
class ResettableQueuePool : public ResettableCollectionPool<QueuePool<T0>, ResetEachElement> {};

}  // namespace Plumwise::Performance
