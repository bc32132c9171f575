#pragma once

#include <chrono>

namespace Hobnook::Save {

// The device's local time zone, as a seam: the rules that need the local
// clock or the UTC offset take one, and tests hand in a fixed zone.
class ILocalTimeZone {
public:
    virtual ~ILocalTimeZone() = default;

    // The UTC offset (local minus UTC) in force at a local wall-clock time,
    // daylight saving included.
    virtual std::chrono::seconds UtcOffsetAt(std::chrono::local_seconds localTime) const = 0;
    // The current local wall-clock time.
    virtual std::chrono::local_seconds LocalNow() const = 0;
};

}  // namespace Hobnook::Save
