#pragma once

namespace Plumwise::Types {

// A view of `Count` elements of an array from `Offset` on. It owns nothing; `Array` null means
// no array at all.
template <typename T>
struct ArraySegment {
    T* Array = nullptr;
    int Offset = 0;
    int Count = 0;
};

}  // namespace Plumwise::Types
