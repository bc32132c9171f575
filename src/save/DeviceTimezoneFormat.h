#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Hobnook::Save {

class ILocalTimeZone;

// The device's UTC offset as the backend takes it: a sign, two hour digits,
// a colon and two minute digits ("+07:00", "-03:30").
class DeviceTimezoneFormat {
public:
    static std::string FormatOffset(std::chrono::seconds offset);
    // The offset in force at that local time, daylight saving included.
    static std::string FormatLocalAt(const ILocalTimeZone& zone, std::chrono::local_seconds localTime);
    static std::string FormatDeviceLocalNow(const ILocalTimeZone& zone);
    static bool IsValidOffsetString(std::string_view value);
};

}  // namespace Hobnook::Save
