#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ListPool.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Lists whose elements reset themselves, each by index from the first.
// It shares ListPool<T0>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0>
class ResettableListPool : public ResettableCollectionPool<ListPool<T0>, ResetEachElement> {};

}  // namespace Plumwise::Performance
