/*
 * Turns a moment in Unix seconds and an offset text into a local day number, and a day number into
 * a calendar date. The offset is parsed to seconds and added to the time before the division into
 * days. Division rounds down throughout, so times and days before 1970 follow the same path.
 */
#include "BackendDayMath.h"

#include <cstdio>

namespace Hobnook::DevServer {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Floor division, so days before 1970 and negative offsets stay right.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    // Built-in division rounds toward zero: -1 / 86400 gives 0 with a remainder, and the step down
    // makes it day -1.
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

}  // namespace

std::optional<int> BackendDayMath::ParseUtcOffset(std::string_view timezone) {
    if (timezone.size() != 6 || (timezone[0] != '+' && timezone[0] != '-') || !IsDigit(timezone[1]) ||
        !IsDigit(timezone[2]) || timezone[3] != ':' || !IsDigit(timezone[4]) || !IsDigit(timezone[5])) {
        return std::nullopt;
    }
    const int hours = (timezone[1] - '0') * 10 + (timezone[2] - '0');
    const int minutes = (timezone[4] - '0') * 10 + (timezone[5] - '0');
    // The limit is on the total: "+14:00" is 840 minutes and passes, "+14:01" is 841 and does not.
    if (minutes >= 60 || hours * 60 + minutes > 14 * 60) {
        return std::nullopt;
    }
    const int seconds = (hours * 60 + minutes) * 60;
    return timezone[0] == '-' ? -seconds : seconds;
}

std::int64_t BackendDayMath::LocalDay(std::int64_t unixSeconds, std::string_view timezone) {
    const int offset = ParseUtcOffset(timezone).value_or(0);
    return FloorDiv(unixSeconds + offset, SecondsPerDay);
}

std::string BackendDayMath::DayKey(std::int64_t day) {
    // Civil date from a day count (Howard Hinnant's algorithm).
    const std::int64_t z = day + 719468;
    // 146097 days make one 400-year cycle. Years here start on 1 March, which puts the leap day
    // last.
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t dayOfMonth = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Day 0 gives year of era 369, day of year 306 and month index 10, hence month 1. January and
    // February belong to the next calendar year, so 369 + 4 * 400 + 1 is 1970.
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), static_cast<int>(month),
                  static_cast<int>(dayOfMonth));
    return text;
}

}  // namespace Hobnook::DevServer
