#include "DailyStreakRules.h"

#include <gtest/gtest.h>

namespace Hobnook::DevServer {
namespace {

TEST(DailyStreakRules, StreakSurvivesOnlyConsecutiveDays) {
    struct Case {
        int stored;
        std::optional<std::int64_t> last;
        std::int64_t today;
        int streak;
        bool canClaim;
    };
    const Case cases[] = {
        {0, std::nullopt, 100, 0, true},  // never claimed
        {3, 100, 100, 3, false},          // claimed today
        {3, 99, 100, 3, true},            // claimed yesterday: the streak goes on
        {3, 98, 100, 0, true},            // a day missed: back to the start
        {3, 101, 100, 0, false},          // dated after today (clock went back)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyStreakRules::CurrentStreak(c.stored, c.last, c.today), c.streak) << c.stored;
        EXPECT_EQ(DailyStreakRules::CanClaim(c.last, c.today), c.canClaim) << c.stored;
    }
    EXPECT_EQ(DailyStreakRules::RowFor(0, 7), 0);
    EXPECT_EQ(DailyStreakRules::RowFor(8, 7), 1);
    EXPECT_EQ(DailyStreakRules::RowFor(3, 0), -1);
}

}  // namespace
}  // namespace Hobnook::DevServer
