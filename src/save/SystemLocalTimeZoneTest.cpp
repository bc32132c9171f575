/*
 * Checks offsets and the local clock under several zone rules by changing the TZ variable of the
 * process for each row. Offsets are compared as text through DeviceTimezoneFormat, so its
 * formatting is exercised too. TZ is shared by the whole process, which is why the fixture saves
 * it before a test and restores it afterwards.
 */
#include "save/SystemLocalTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "save/DeviceTimezoneFormat.h"

namespace Hobnook::Save {
namespace {

using namespace std::chrono;

// Builds a plain wall-clock time with no zone attached; the rule in force decides what it means.
local_seconds LocalAt(int y, unsigned m, unsigned d, int hh, int mm) {
    return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm};
}

// Runs the test under a POSIX zone rule (no zone database needed) and puts
// the process's zone back afterwards.
class SystemLocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            // Copied into a string, because the pointer from getenv may not survive the later
            // setenv calls.
            _savedTz = tz;
        }
    }
    void TearDown() override {
        // An unset TZ is restored by removing it, which is not the same as setting it to an empty
        // text.
        if (_savedTz) {
            setenv("TZ", _savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* rule) {
        setenv("TZ", rule, 1);
        // Makes the C library read the changed variable at once.
        tzset();
    }

private:
    std::optional<std::string> _savedTz;
};

TEST_F(SystemLocalTimeZoneTest, OffsetFollowsDaylightSavingAndMidnight) {
    struct Case {
        const char* rule;
        local_seconds localTime;
        const char* offset;
        const char* what;
    };
    // POSIX rules give the offset with its sign reversed: EST5 is five hours behind UTC. M3.2.0 is
    // the second Sunday of March and M11.1.0 the first of November, which in 2026 are March 8 and
    // November 1, with the change at 02:00. So 01:59 is still -05:00 and 03:00 is already -04:00.
    // No row uses a skipped or repeated local time.
    const Case cases[] = {
        {"UTC0", LocalAt(2026, 6, 1, 12, 0), "+00:00", "UTC"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 1, 15, 12, 0), "-05:00", "northern winter"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 3, 8, 1, 59), "-05:00", "a minute before spring forward"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 3, 8, 3, 0), "-04:00", "right after spring forward"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 11, 1, 0, 30), "-04:00", "before fall back"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 11, 1, 2, 30), "-05:00", "after fall back"},
        {"EST5EDT,M3.2.0,M11.1.0", LocalAt(2026, 12, 31, 23, 59), "-05:00",
         "local new year's eve, UTC next day"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", LocalAt(2026, 1, 1, 0, 0), "+11:00", "southern summer at midnight"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", LocalAt(2026, 7, 1, 0, 0), "+10:00", "southern winter at midnight"},
        {"NST3:30NDT,M3.2.0,M11.1.0", LocalAt(2026, 1, 10, 8, 0), "-03:30", "half-hour zone"},
        {"NST3:30NDT,M3.2.0,M11.1.0", LocalAt(2026, 7, 10, 8, 0), "-02:30", "half-hour zone in summer"},
        {"<+0545>-5:45", LocalAt(2026, 12, 31, 23, 59), "+05:45", "quarter-hour zone, local date ahead"},
    };
    // One object serves all rows, so the offset has to follow the zone at the time of the call,
    // not at construction.
    const SystemLocalTimeZone zone;
    for (const Case& c : cases) {
        UseZone(c.rule);
        EXPECT_EQ(DeviceTimezoneFormat::FormatLocalAt(zone, c.localTime), c.offset) << c.what;
    }
}

TEST_F(SystemLocalTimeZoneTest, LocalNowIsTheUtcClockShiftedByTheOffsetAtThatInstant) {
    struct Case {
        const char* rule;
        sys_seconds utcNow;
        local_seconds localNow;
        const char* offset;
        const char* what;
    };
    // In the first row 18:15 UTC plus 5:45 is 24:00, the first midnight of 2027. The two spring
    // rows are one minute apart in UTC, 06:59 and 07:00, yet read 01:59 and 03:00 locally.
    const Case cases[] = {
        {"<+0545>-5:45", sys_days{2026y / 12 / 31} + hours{18} + minutes{15}, LocalAt(2027, 1, 1, 0, 0),
         "+05:45", "UTC evening is local midnight of the next year"},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / 3 / 8} + hours{6} + minutes{59},
         LocalAt(2026, 3, 8, 1, 59), "-05:00", "just before spring forward"},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / 3 / 8} + hours{7}, LocalAt(2026, 3, 8, 3, 0), "-04:00",
         "the instant of spring forward"},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / 1 / 1} + hours{3}, LocalAt(2025, 12, 31, 22, 0), "-05:00",
         "UTC new year is still the old year locally"},
    };
    for (const Case& c : cases) {
        UseZone(c.rule);
        // A local copy lets the lambda capture the instant by value and return it on every call.
        const sys_seconds utcNow = c.utcNow;
        const SystemLocalTimeZone zone([utcNow] { return utcNow; });
        EXPECT_EQ(zone.LocalNow(), c.localNow) << c.what;
        EXPECT_EQ(DeviceTimezoneFormat::FormatDeviceLocalNow(zone), c.offset) << c.what;
    }
}

}  // namespace
}  // namespace Hobnook::Save
