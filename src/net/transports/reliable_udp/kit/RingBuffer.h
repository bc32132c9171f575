#pragma once

#include "net/transports/reliable_udp/kit/RingBufferCore.h"

namespace Plumwise::Types {

// A ring of fixed capacity that overwrites its oldest entry when full (see RingBufferCore).
//
//     RingBuffer<int> recent(3);
//     recent.Add(1); recent.Add(2); recent.Add(3);
//     recent.Add(4);           // returns 1; the ring holds 2, 3, 4
template <typename T>
class RingBuffer : public RingBufferCore<T, RingBuffer<T>> {
public:
    using RingBufferCore<T, RingBuffer<T>>::RingBufferCore;
};

}  // namespace Plumwise::Types
