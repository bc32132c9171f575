/*
 * Plain arithmetic on day numbers, with no clock of its own: the caller says what today is, on
 * every call.
 */
#include "DailyStreakRules.h"

namespace Hobnook::DevServer {

int DailyStreakRules::CurrentStreak(int storedStreak, std::optional<std::int64_t> lastClaimDay, std::int64_t today) {
    if (!lastClaimDay || storedStreak < 0) {
        return 0;
    }
    const std::int64_t since = today - *lastClaimDay;
    return since == 0 || since == 1 ? storedStreak : 0;
}

bool DailyStreakRules::CanClaim(std::optional<std::int64_t> lastClaimDay, std::int64_t today) {
    // A claim dated after today (the clock went back) also waits.
    return !lastClaimDay || *lastClaimDay < today;
}

int DailyStreakRules::RowFor(int currentStreak, int rowCount) {
    if (rowCount <= 0) {
        return -1;
    }
    // Clamped before the modulo, because % keeps the sign: -1 % 7 is -1, which would read as the
    // answer for no rows.
    return (currentStreak < 0 ? 0 : currentStreak) % rowCount;
}

}  // namespace Hobnook::DevServer
