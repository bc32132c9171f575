#pragma once

#include "net/transports/reliable_udp/kit/CollectionPool.h"
#include "net/transports/reliable_udp/kit/RingBuffer.h"

namespace Plumwise::Performance {

// RingBuffers of T0, new ones with the default capacity of 60.
// See CollectionPool for Rent and Return; the storage is this pool's own.
template <typename T0>
class RingBufferPool : public CollectionPool<RingBufferPool<T0>, Types::RingBuffer<T0>, KitCollectionClear> {
};

}  // namespace Plumwise::Performance
