#pragma once

#include "net/transports/reliable_udp/kit/ArraySegment.h"

namespace Plumwise::Extensions {

// Walks the elements of an array segment by value, allocating nothing. A segment without an
// array yields nothing.
template <typename T>
class ArraySegmentEnumerator {
public:
    explicit ArraySegmentEnumerator(const Types::ArraySegment<T>& segment)
        : _array(segment.Array),
          _end(segment.Array == nullptr ? -1 : segment.Offset + segment.Count),
          _index(segment.Array == nullptr ? -1 : segment.Offset - 1) {}

    bool MoveNext() {
        ++_index;
        return _index < _end;
    }

    T Current() const { return _array == nullptr ? T{} : _array[_index]; }

private:
    T* _array;
    int _end;
    int _index;
};

}  // namespace Plumwise::Extensions
