#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// The player's local calendar day, which daily rewards and missions count
// in. A day is a number (days since 1970-01-01 in the player's zone); the
// zone is the "+hh:mm"/"-hh:mm" offset the client sent at sign-up, UTC when
// it sent none or one that cannot be read.
class BackendDayMath {
public:
    static constexpr std::int64_t SecondsPerDay = 86400;

    // Seconds east of UTC; none for anything but [+-]hh:mm within 14 hours.
    static std::optional<int> ParseUtcOffset(std::string_view timezone);
    static std::int64_t LocalDay(std::int64_t unixSeconds, std::string_view timezone);
    // "YYYY-MM-DD" of a day number.
    static std::string DayKey(std::int64_t day);
};

}  // namespace Hobnook::DevServer
