/*
 * Formats a UTC offset as signed hours and minutes and checks text for that shape. The
 * current-time call reads the zone's clock and asks the zone for the offset at that moment.
 */
#include "save/DeviceTimezoneFormat.h"

#include <cstdio>

#include "save/ILocalTimeZone.h"

namespace Hobnook::Save {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string DeviceTimezoneFormat::FormatOffset(std::chrono::seconds offset) {
    const bool negative = offset.count() < 0;
    // The sign is split off first, so the division works on a positive number: -12600 seconds
    // gives 3 hours and 30 minutes.
    const long long total = negative ? -offset.count() : offset.count();
    // The hour and minute parts of the span; whole days (never seen in a
    // real zone) and seconds are not shown.
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    char text[16];
    std::snprintf(text, sizeof(text), "%c%02lld:%02lld", negative ? '-' : '+', hours, minutes);
    return text;
}

std::string DeviceTimezoneFormat::FormatLocalAt(const ILocalTimeZone& zone,
                                                std::chrono::local_seconds localTime) {
    return FormatOffset(zone.UtcOffsetAt(localTime));
}

std::string DeviceTimezoneFormat::FormatDeviceLocalNow(const ILocalTimeZone& zone) {
    return FormatLocalAt(zone, zone.LocalNow());
}

bool DeviceTimezoneFormat::IsValidOffsetString(std::string_view value) {
    // The size test comes first and keeps the indexing in range. Digit values are not limited, so
    // "+99:99" passes.
    return value.size() == 6 && (value[0] == '+' || value[0] == '-') && IsDigit(value[1]) &&
           IsDigit(value[2]) && value[3] == ':' && IsDigit(value[4]) && IsDigit(value[5]);
}

}  // namespace Hobnook::Save
