#pragma once

#include "net/transports/reliable_udp/kit/DictionaryPool.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"

namespace Plumwise::Performance {

// Hash maps whose keys reset themselves.
// It shares DictionaryPool<T0, T1>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0, typename T1>
class ResettableT0DictionaryPool : public ResettableCollectionPool<DictionaryPool<T0, T1>, ResetEachKey> {};

}  // namespace Plumwise::Performance
