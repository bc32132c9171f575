#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/PoolElementReset.h"
#include "net/transports/reliable_udp/kit/ResettableCollectionPool.h"
#include "net/transports/reliable_udp/kit/RingBufferPool.h"

namespace Plumwise::Performance {

// Every element of a ring, oldest first, through the ring's own enumerator.
struct ResetEachRingEntry {
    template <typename TRing>
    static void Reset(TRing& ring) {
        auto entries = ring.GetEnumerator();
        while (entries.MoveNext()) {
            PoolElementReset::Reset(entries.Current());
        }
    }
};

// Rings whose elements reset themselves, oldest first.
// It shares RingBufferPool<T0>'s storage; see ResettableCollectionPool for Rent and Return.
template <typename T0>
class ResettableRingBufferPool : public ResettableCollectionPool<RingBufferPool<T0>, ResetEachRingEntry> {};

}  // namespace Plumwise::Performance
