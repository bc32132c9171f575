#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"

#include <unordered_map>

namespace Plumwise::Performance {

// Hash maps from T0 to T1 with the default hash and equality.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0, typename T1>
class DictionaryPool : public CollectionPool<DictionaryPool<T0, T1>, std::unordered_map<T0, T1>> {};

}  // namespace Plumwise::Performance
