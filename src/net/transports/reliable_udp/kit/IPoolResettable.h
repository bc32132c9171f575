#pragma once

namespace Plumwise::Performance {

// An object that a pool resets. OnReturn runs each time it is given back, before it is stored
// (it resets its own state and gives back what it rented in turn); OnRent each time the
// resettable object pool hands it out, new or reused. No pool lock is held during either, so
// both may use any pool.
class IPoolResettable {
public:
    virtual ~IPoolResettable() = default;

    virtual void OnReturn() = 0;
    virtual void OnRent() = 0;
};

}  // namespace Plumwise::Performance
