#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"

#include <unordered_set>

namespace Plumwise::Performance {

// Hash sets of T0 with the default hash and equality.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0>
class HashSetPool : public CollectionPool<HashSetPool<T0>, std::unordered_set<T0>> {};

}  // namespace Plumwise::Performance
