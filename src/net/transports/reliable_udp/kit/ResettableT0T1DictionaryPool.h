#pragma once

#include "net/transports/reliable_udp/kit/DictionaryPool.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Hash maps whose keys and values reset themselves, per entry the key first.
// It shares DictionaryPool<T0, T1>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0, typename T1>
class ResettableT0T1DictionaryPool
    : public ResettableCollectionPool<DictionaryPool<T0, T1>, ResetEachKeyThenValue> {};

}  // namespace Plumwise::Performance
