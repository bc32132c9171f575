/*
 * Turns the system clock's time since 1970 into 100 ns ticks counted from year 1.
 */
#include "net/transports/reliable_udp/UtcClock.h"

#include <chrono>

namespace QuorvelSocket::Core {

std::int64_t SystemUtcClock::UtcNowTicks() const {
    // 0001-01-01 to 1970-01-01 in 100 ns ticks.
    constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The division drops the remainder: 250 ns adds 2 ticks.
    return UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

}  // namespace QuorvelSocket::Core
