#pragma once

#include <cstdint>
#include <optional>

namespace Hobnook::DevServer {

// The login streak behind the daily calendar. lastClaimDay is none before
// the first claim.
class DailyStreakRules {
public:
    // The streak the player stands on today: kept while the last claim was
    // today or yesterday, 0 after a missed day.
    static int CurrentStreak(int storedStreak, std::optional<std::int64_t> lastClaimDay, std::int64_t today);
    static bool CanClaim(std::optional<std::int64_t> lastClaimDay, std::int64_t today);
    // The calendar row a claim today pays: the current streak modulo the rows.
    static int RowFor(int currentStreak, int rowCount);
};

}  // namespace Hobnook::DevServer
