/*
 * Checks offset formatting, the choice of offset around a daylight-saving switch, and the shape
 * test for offset text. A fake zone with a settable clock stands in for the device, so the results
 * do not depend on the machine's zone or date.
 */
#include "save/DeviceTimezoneFormat.h"

#include <gtest/gtest.h>

#include "save/ILocalTimeZone.h"

namespace Hobnook::Save {
namespace {

using namespace std::chrono;

// Builds a local time with no zone attached, the type the zone interface takes.
local_seconds LocalAt(int y, unsigned m, unsigned d, int hh, int mm) {
    return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm};
}

// A zone with one daylight-saving switch: standard time before it, one hour
// more from it on; "now" is whatever the test sets.
class SwitchingTimeZone : public ILocalTimeZone {
public:
    SwitchingTimeZone(seconds standard, local_seconds switchAt) : _standard(standard), _switchAt(switchAt) {}

    seconds UtcOffsetAt(local_seconds localTime) const override {
        // The switch moment itself already has the later offset, since just earlier times get the
        // standard one.
        return localTime < _switchAt ? _standard : _standard + hours{1};
    }
    local_seconds LocalNow() const override { return _now; }
    void SetNow(local_seconds now) { _now = now; }

private:
    seconds _standard;
    local_seconds _switchAt;
    local_seconds _now{};
};

TEST(DeviceTimezoneFormat, OffsetIsSignTwoHourDigitsColonTwoMinuteDigits) {
    struct Case {
        seconds offset;
        const char* text;
    };
    const Case cases[] = {
        {-(hours{3} + minutes{30}), "-03:30"},
        {seconds{0}, "+00:00"},
        {hours{5} + minutes{45}, "+05:45"},
        {hours{14}, "+14:00"},
        {-hours{12}, "-12:00"},
        {hours{12} + minutes{45}, "+12:45"},
        // seconds are not shown, and a negative offset under a minute keeps its sign
        {hours{1} + seconds{59}, "+01:00"},
        {-seconds{30}, "-00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceTimezoneFormat::FormatOffset(c.offset), c.text) << c.offset.count() << " s";
        // What the formatter writes must also pass the validator, so the two cannot drift apart.
        EXPECT_TRUE(DeviceTimezoneFormat::IsValidOffsetString(DeviceTimezoneFormat::FormatOffset(c.offset)));
    }
}

TEST(DeviceTimezoneFormat, LocalNowUsesTheOffsetInForceAtThatMoment) {
    // Clocks go forward at 02:00 local on 8 March.
    SwitchingTimeZone zone(-hours{5}, LocalAt(2026, 3, 8, 2, 0));

    // The clock is moved on the same zone object, so the offset has to be looked up again on each
    // call.
    zone.SetNow(LocalAt(2026, 3, 7, 23, 59));
    EXPECT_EQ(DeviceTimezoneFormat::FormatDeviceLocalNow(zone), "-05:00") << "the evening before";
    // The date has changed but the offset has not: it must follow the switch time, not the day.
    zone.SetNow(LocalAt(2026, 3, 8, 0, 0));
    EXPECT_EQ(DeviceTimezoneFormat::FormatDeviceLocalNow(zone), "-05:00")
        << "past midnight, before the switch";
    zone.SetNow(LocalAt(2026, 3, 8, 3, 0));
    EXPECT_EQ(DeviceTimezoneFormat::FormatDeviceLocalNow(zone), "-04:00") << "after the switch";

    // These calls pass their own time, so the clock, still set to 8 March, must not matter.
    EXPECT_EQ(DeviceTimezoneFormat::FormatLocalAt(zone, LocalAt(2026, 1, 1, 12, 0)), "-05:00");
    EXPECT_EQ(DeviceTimezoneFormat::FormatLocalAt(zone, LocalAt(2026, 7, 1, 12, 0)), "-04:00");
}

TEST(DeviceTimezoneFormat, ValidOffsetTextHasExactlyTheSixCharacterShape) {
    struct Case {
        const char* text;
        bool valid;
    };
    // "+99:99" is accepted because just the shape is tested, not the range.
    const Case cases[] = {
        {"+07:00", true},  {"-03:30", true},  {"+99:99", true},   {"+7:00", false}, {"07:00+", false},
        {"+07-00", false}, {"07:00", false},  {"+07:000", false}, {"", false},      {"+0a:00", false},
        {"*07:00", false}, {"+07:0 ", false}, {"+07 00", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceTimezoneFormat::IsValidOffsetString(c.text), c.valid) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Save
