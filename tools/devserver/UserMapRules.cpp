/*
 * Decides prices, document access, charging and ranking periods from the arguments alone, without
 * any state.
 */
#include "UserMapRules.h"

namespace Hobnook::DevServer {

namespace {

constexpr std::int64_t Day = 86400;

}  // namespace

bool UserMapRules::IsValidPrice(std::int64_t gems, std::int64_t coins) {
    // Comes first because zero lies below both minimums and would fail the range checks.
    if (IsFree(gems, coins)) {
        return true;
    }
    if (coins == 0) {
        return gems >= MinGems && gems <= MaxGems;
    }
    if (gems == 0) {
        return coins >= MinCoins && coins <= MaxCoins;
    }
    return false;
}

bool UserMapRules::MayFetchDocument(const Asker& asker, bool isFree) {
    return asker.IsCreator || asker.IsOwner || isFree || asker.HasActivePass;
}

// An active pass does not count here: its holder may fetch the document but is still charged for
// buying.
bool UserMapRules::BuyCharges(const Asker& asker, bool isFree) {
    return !asker.IsCreator && !asker.IsOwner && !isFree;
}

std::int64_t UserMapRules::PeriodStart(std::string_view period, std::int64_t now) {
    if (period == "today") {
        // Cuts back to midnight UTC, whereas week and month below are rolling spans of 7 and 30
        // days ending now.
        return now - now % Day;
    }
    if (period == "week") {
        return now - 7 * Day;
    }
    if (period == "month") {
        return now - 30 * Day;
    }
    return 0;
}

}  // namespace Hobnook::DevServer
