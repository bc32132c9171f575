#pragma once

#include "net/transports/reliable_udp/kit/HashSetPool.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Hash sets whose elements reset themselves, in the set's iteration order.
// It shares HashSetPool<T0>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0>
class ResettableHashSetPool : public ResettableCollectionPool<HashSetPool<T0>, ResetEachElement> {};

}  // namespace Plumwise::Performance
