/*
 * Reads UTC seconds from the system clock and asks the C library for the local zone's offset at a
 * given moment, through one shared object without state.
 */
#include "net/social/SystemDeviceClock.h"

#include <chrono>
#include <ctime>

namespace Hobnook::Net::Voice {

const SystemDeviceClock& SystemDeviceClock::Instance() {
    static const SystemDeviceClock clock;
    return clock;
}

std::int64_t SystemDeviceClock::UtcNowUnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> SystemDeviceClock::LocalOffsetSecondsAt(std::int64_t unixSeconds) const {
    const auto utc = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) {
        return std::nullopt;
    }
    // Seconds east of UTC, with daylight saving as it applies at the given moment, so the offset
    // can differ between two dates in one zone.
    return static_cast<std::int64_t>(local.tm_gmtoff);
}

}  // namespace Hobnook::Net::Voice
