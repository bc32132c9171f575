#pragma once

#include <atomic>
#include <cstdint>

#include "platform/async/IClock.h"

namespace Platform::Async {

// A clock that moves only when a test says so. Thread-safe.
class FakeClock : public IClock {
public:
    explicit FakeClock(std::chrono::milliseconds start = std::chrono::milliseconds(0))
        : _now(start.count()) {}

    std::chrono::milliseconds Now() const override { return std::chrono::milliseconds(_now.load()); }
    // Moves the clock forward; a negative step is ignored, the clock never goes back.
    void Advance(std::chrono::milliseconds step) {
        if (step.count() > 0) {
            _now.fetch_add(step.count());
        }
    }

private:
    std::atomic<std::int64_t> _now;
};

}  // namespace Platform::Async
