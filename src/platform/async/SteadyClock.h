#pragma once

#include "platform/async/IClock.h"

namespace Platform::Async {

// The process's monotonic clock.
class SteadyClock : public IClock {
public:
    std::chrono::milliseconds Now() const override;
};

}  // namespace Platform::Async
