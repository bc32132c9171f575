#pragma once

#include <functional>

#include "save/ILocalTimeZone.h"

namespace Hobnook::Save {

// The process's time zone as the C library sees it (the TZ setting, else the
// system's zone). A local time that falls into the gap of a spring-forward
// change, or twice into an autumn change, takes the offset the C library picks.
class SystemLocalTimeZone : public ILocalTimeZone {
public:
    using UtcClock = std::function<std::chrono::sys_seconds()>;

    // The system clock, unless a test hands in its own.
    explicit SystemLocalTimeZone(UtcClock utcNow = {});

    std::chrono::seconds UtcOffsetAt(std::chrono::local_seconds localTime) const override;
    std::chrono::local_seconds LocalNow() const override;

private:
    UtcClock _utcNow;
};

}  // namespace Hobnook::Save
