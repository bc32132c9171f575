#pragma once

#include "net/social/IDeviceClock.h"

namespace Hobnook::Net::Voice {

// The real clock and the process's local time zone.
class SystemDeviceClock : public IDeviceClock {
public:
    static const SystemDeviceClock& Instance();

    std::int64_t UtcNowUnixSeconds() const override;
    std::optional<std::int64_t> LocalOffsetSecondsAt(std::int64_t unixSeconds) const override;
};

}  // namespace Hobnook::Net::Voice
