#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"
#include "net/transports/reliable_udp/kit/SortedListPool.h"

namespace Plumwise::Performance {

// Key-ordered lists whose keys reset themselves, in key order.
// It shares SortedListPool<T0, T1>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0, typename T1>
class ResettableT0SortedListPool : public ResettableCollectionPool<SortedListPool<T0, T1>, ResetEachKey> {};

}  // namespace Plumwise::Performance
