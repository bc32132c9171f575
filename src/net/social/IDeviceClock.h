#pragma once

#include <cstdint>
#include <optional>

namespace Hobnook::Net::Voice {

// The device's wall clock and time zone, as the social rules need them.
// Tests hand in a fixed clock and zone.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;

    virtual std::int64_t UtcNowUnixSeconds() const = 0;
    // The local zone's offset from UTC (local minus UTC) at a UTC instant,
    // daylight saving included; none when the platform cannot say.
    virtual std::optional<std::int64_t> LocalOffsetSecondsAt(std::int64_t unixSeconds) const = 0;
};

}  // namespace Hobnook::Net::Voice
