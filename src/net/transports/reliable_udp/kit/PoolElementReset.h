#pragma once

namespace Plumwise::Performance {

// Resets one element of a collection given back to a resettable collection pool. Elements are
// pointers (raw, unique or shared) to IPoolResettable objects; a null one is skipped.
class PoolElementReset {
public:
    template <typename TPointer>
    static void Reset(const TPointer& element) {
        if (element != nullptr) {
            element->OnReturn();
        }
    }
};

}  // namespace Plumwise::Performance
