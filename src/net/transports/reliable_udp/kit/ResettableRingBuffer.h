#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/RingBufferCore.h"

namespace Plumwise::Types {

// The ring of RingBuffer that gives its storage back to the shared array pool when it is
// returned to a pool; its next use initialises it again with DefaultCapacity.
template <typename T>
class ResettableRingBuffer : public RingBufferCore<T, ResettableRingBuffer<T>>,
                             public Performance::IPoolResettable {
public:
    using Core = RingBufferCore<T, ResettableRingBuffer<T>>;
    using Core::Core;

    // Empties the ring and gives its storage back; Capacity keeps its value.
    void OnReturn() override {
        Core::Clear();
        Core::ReleaseStorage();
        Core::MarkUninitialized();
    }

    void OnRent() override {}
};

}  // namespace Plumwise::Types
