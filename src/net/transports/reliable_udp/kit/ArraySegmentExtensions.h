#pragma once

#include "net/transports/reliable_udp/kit/ArraySegmentEnumerator.h"

namespace Plumwise::Extensions {

class ArraySegmentExtensions {
public:
    template <typename T>
    static ArraySegmentEnumerator<T> GetEnumerator(const Types::ArraySegment<T>& segment) {
        return ArraySegmentEnumerator<T>(segment);
    }
};

}  // namespace Plumwise::Extensions
