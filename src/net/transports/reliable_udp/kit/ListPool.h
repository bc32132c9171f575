#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"

#include <vector>

namespace Plumwise::Performance {

// Lists of T0, kept across uses so that a list stops growing at its working size.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0>
class ListPool : public CollectionPool<ListPool<T0>, std::vector<T0>> {};

}  // namespace Plumwise::Performance
