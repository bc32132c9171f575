/*
 * Checks offset parsing, local day numbers and date texts against tables of fixed cases. The day
 * cases sit within an hour of a midnight, where a wrong sign or rounding would change the result.
 */
#include "BackendDayMath.h"

#include <gtest/gtest.h>

namespace Hobnook::DevServer {
namespace {

TEST(BackendDayMath, UtcOffsets) {
    struct Case {
        const char* text;
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {"+00:00", 0},        {"+02:00", 7200},        {"-05:30", -19800},    {"+14:00", 50400},
        {"+14:01", std::nullopt}, {"+05:60", std::nullopt}, {"05:00", std::nullopt}, {"+5:00", std::nullopt},
        {"", std::nullopt},   {"+02:00 ", std::nullopt}, {"UTC", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendDayMath::ParseUtcOffset(c.text), c.seconds) << c.text;
    }
}

TEST(BackendDayMath, LocalDaysTurnAtTheZonesMidnight) {
    // 2025-01-02 00:00:00 UTC.
    constexpr std::int64_t Midnight = 1735776000;
    const std::int64_t day = Midnight / BackendDayMath::SecondsPerDay;
    struct Case {
        std::int64_t at;
        const char* zone;
        std::int64_t day;
    };
    // At +01:00 the day turns 3600 seconds before UTC midnight; at -01:00, 3599 seconds after it
    // is still one second short. Unreadable zones count as UTC, and second -1 must land on day -1
    // rather than 0.
    const Case cases[] = {
        {Midnight, "+00:00", day},         {Midnight - 1, "+00:00", day - 1}, {Midnight - 1, "", day - 1},
        {Midnight - 1, "bogus", day - 1},  {Midnight - 3600, "+01:00", day},  {Midnight + 3599, "-01:00", day - 1},
        {Midnight + 3600, "-01:00", day},  {-1, "+00:00", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendDayMath::LocalDay(c.at, c.zone), c.day) << c.at << " " << c.zone;
    }
    EXPECT_EQ(BackendDayMath::DayKey(day), "2025-01-02");
    EXPECT_EQ(BackendDayMath::DayKey(0), "1970-01-01");
    EXPECT_EQ(BackendDayMath::DayKey(day + 58), "2025-03-01") << "February 2025 has 28 days";
    // A leap day is the last day of the March-based year, the edge where the year formula could
    // slip into the next one.
    EXPECT_EQ(BackendDayMath::DayKey(19782), "2024-02-29");
}

}  // namespace
}  // namespace Hobnook::DevServer
