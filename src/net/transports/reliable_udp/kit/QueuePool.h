#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"

#include <deque>

namespace Plumwise::Performance {

// First-in first-out queues of T0 (push_back, pop_front).
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0>
class QueuePool : public CollectionPool<QueuePool<T0>, std::deque<T0>> {};

}  // namespace Plumwise::Performance
