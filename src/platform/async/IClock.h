#pragma once

#include <chrono>

namespace Platform::Async {

// Real time for delays and time-outs: monotonic, never scaled or paused by
// the game. Tests give the runtime a FakeClock instead.
class IClock {
public:
    virtual ~IClock() = default;

    // Time since an arbitrary fixed start; only differences mean anything.
    virtual std::chrono::milliseconds Now() const = 0;
};

}  // namespace Platform::Async
