/*
 * Applies the daily login reward rules to fields already taken from backend replies. Status and
 * claim replies become snapshots with negative counts raised to 0, and calendar rows become typed
 * rewards. The streak, cycle length and claim flag then decide how each day is drawn and whether a
 * claim may start. After a claim, other functions sort out its error text, a reason for analytics
 * and the reported balance. Nothing is stored between calls, so the caller holds the snapshots and
 * the claiming flags.
 */
#include "save/DailyLoginRewardParser.h"

#include <algorithm>
#include <charconv>

#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

int AtLeastZero(int value) {
    return std::max(value, 0);
}

// Two non-negative amounts added without wrapping past the int range.
int SaturatingSum(int a, int b) {
    // Adding in long long keeps the sum exact before the cap: 2147483647 + 1 gives 2147483647.
    // Only the upper end is capped, which is why callers pass amounts that are already clamped.
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    return sum > 2147483647LL ? 2147483647 : static_cast<int>(sum);
}

// An integer with white space around it and an optional sign; anything else,
// an overflow included, gives 0.
int ParseIntOrZero(std::string_view text) {
    std::string_view digits = TextRules::Trim(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Requiring a digit right after the sign rejects "+-5" and "--5", whose second minus
    // from_chars would accept.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return 0;
    }
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The end check refuses trailing text, so "12x" gives 0 and not 12.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    // The magnitude is wider than int so that -2147483648 can be read: its digits alone exceed the
    // int maximum until the sign is applied.
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) {
        return 0;
    }
    return static_cast<int>(value);
}

bool IsMysteryType(std::string_view type) {
    // Three spellings are accepted, in any letter case. "mysterItem" is matched as written, so
    // correcting it here would turn such rows into empty coin rewards.
    return TextRules::EqualsIgnoreCase(type, "mysterItem") || TextRules::EqualsIgnoreCase(type, "mystery") ||
           TextRules::EqualsIgnoreCase(type, "mysteryItem");
}

// "25:g" is 25 gems, "25:c" (or any other letter) 25 coins.
DailyLoginDayConfig ParseCashAmount(std::string_view amountText) {
    const std::string_view text = TextRules::Trim(amountText);
    const std::size_t colon = text.find(':');
    // An amount without a colon, or with nothing before it, gives 0 coins: both "25" and ":g" end
    // here.
    if (colon == std::string_view::npos || colon == 0) {
        return {"coin", 0};
    }
    // A bad or negative number becomes 0 but keeps its currency, so "-5:g" is 0 gems.
    const int amount = AtLeastZero(ParseIntOrZero(text.substr(0, colon)));
    const std::string currency = TextRules::NormalizeForMatch(text.substr(colon + 1));
    return {currency == "g" ? "gem" : "coin", amount};
}

}  // namespace

DailyLoginStatusSnapshot DailyLoginRewardParser::FromCanReceiveFields(bool hasDailyLoginInfo, int loginStreak,
                                                                      bool canClaim, int referralBonusCoin,
                                                                      int referralBonusGem) {
    // Without the login block the other arguments are ignored, and the default snapshot has
    // HasValidPayload false and CanClaim false.
    if (!hasDailyLoginInfo) {
        return {};
    }
    // Values are matched to fields by position, so reordering the struct's members would silently
    // mix up the counts.
    return {AtLeastZero(loginStreak), canClaim, AtLeastZero(referralBonusCoin), AtLeastZero(referralBonusGem),
            true};
}

DailyClaimResultSnapshot DailyLoginRewardParser::FromClaimFields(bool serverSuccess, int rewardCoin,
                                                                 int rewardGem, int baseCoin, int baseGem,
                                                                 int referralCoin, int referralGem) {
    if (!serverSuccess) {
        return {};
    }
    DailyClaimResultSnapshot result;
    result.Success = true;
    result.BaseCoin = AtLeastZero(baseCoin);
    result.BaseGem = AtLeastZero(baseGem);
    result.ReferralCoin = AtLeastZero(referralCoin);
    result.ReferralGem = AtLeastZero(referralGem);
    // One positive total is enough to trust both. With totals 0 and 0, base 100 and referral 20
    // coins give 120; with totals 50 coins and 0 gems, the gem total stays 0 whatever the base
    // says.
    if (rewardCoin < 1 && rewardGem < 1) {
        // The reply gave no totals: the claim granted the day plus the bonus.
        result.RewardCoin = SaturatingSum(result.BaseCoin, result.ReferralCoin);
        result.RewardGem = SaturatingSum(result.BaseGem, result.ReferralGem);
    } else {
        result.RewardCoin = AtLeastZero(rewardCoin);
        result.RewardGem = AtLeastZero(rewardGem);
    }
    return result;
}

DailyLoginDayConfig DailyLoginRewardParser::ParseConfigRow(std::string_view type,
                                                           std::string_view amountText) {
    const std::string_view trimmedType = TextRules::Trim(type);
    if (IsMysteryType(trimmedType)) {
        return {"mystery", 0};
    }
    if (TextRules::EqualsIgnoreCase(trimmedType, "cash")) {
        return ParseCashAmount(amountText);
    }
    // An unknown type still returns a row, worth 0 coins, so the days after it keep their index.
    return {"coin", 0};
}

std::vector<DailyLoginDayConfig> DailyLoginRewardParser::ParseConfigRows(
    const std::vector<std::string>& types, const std::vector<std::string>& amounts) {
    std::vector<DailyLoginDayConfig> rows;
    rows.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Types set the number of rows: a missing amount is read as empty text, and surplus
        // amounts are ignored.
        const std::string_view amount =
            i < amounts.size() ? std::string_view(amounts[i]) : std::string_view();
        rows.push_back(ParseConfigRow(types[i], amount));
    }
    return rows;
}

DailyLoginDayVisual DailyLoginRewardParser::ResolveDayVisual(int dayIndexZeroBased, int loginStreak,
                                                             int cycleLength, bool canClaimToday) {
    const int day = dayIndexZeroBased;
    if (cycleLength < 1 || day < 0 || day >= cycleLength) {
        return DailyLoginDayVisual::Unclaimed;
    }
    // Before the first claim, day one is current even when claiming is not possible at the moment.
    if (loginStreak < 1) {
        return day == 0 ? DailyLoginDayVisual::Current : DailyLoginDayVisual::Unclaimed;
    }
    // The remainder is both the number of days claimed in this cycle and the index of the next
    // one. With a cycle of 7 and a streak of 10 it is 3: days 0 to 2 are claimed, and day 3 is
    // current if a claim is open.
    const int position = loginStreak % cycleLength;
    if (position == 0) {
        // A cycle was just completed: only a new claim opens day one.
        return day == 0 && canClaimToday ? DailyLoginDayVisual::Current : DailyLoginDayVisual::Unclaimed;
    }
    if (day < position) {
        return DailyLoginDayVisual::Claimed;
    }
    if (day == position && canClaimToday) {
        return DailyLoginDayVisual::Current;
    }
    return DailyLoginDayVisual::Unclaimed;
}

int DailyLoginRewardParser::DayInCycleOneBased(int loginStreak, int cycleLength) {
    if (cycleLength < 1) {
        return 1;
    }
    // With a cycle of 7, a streak of 3 gives day 4 and a streak of 7 wraps to day 1. A negative
    // streak counts as 0.
    return AtLeastZero(loginStreak) % cycleLength + 1;
}

bool DailyLoginRewardParser::IsCycleCompleteIdle(int loginStreak, int cycleLength, bool canClaimToday) {
    // The length test must stay ahead of the remainder, since a cycle length of 0 would divide by
    // zero.
    return loginStreak >= 1 && cycleLength >= 1 && !canClaimToday && loginStreak % cycleLength == 0;
}

bool DailyLoginRewardParser::MayStartDailyClaim(bool canClaimToday, bool isClaimingLocal,
                                                bool isClaimingGlobal) {
    // Either claiming flag blocks a second claim while one is still running.
    return canClaimToday && !isClaimingLocal && !isClaimingGlobal;
}

bool DailyLoginRewardParser::MayEnableClaimWithConfig(bool serverCanClaim, bool hasServerConfigRows) {
    return serverCanClaim && hasServerConfigRows;
}

bool DailyLoginRewardParser::ShouldReEnableClaimAfterError(bool canClaimToday,
                                                           std::string_view errorMessage) {
    // An "already claimed" error keeps the button off, as trying again could not succeed; other
    // errors allow a retry while the day is still claimable.
    return canClaimToday && !IsAlreadyClaimedError(errorMessage);
}

bool DailyLoginRewardParser::IsAlreadyClaimedError(std::string_view errorMessage) {
    return !errorMessage.empty() &&
           TextRules::Contains(TextRules::ToLowerAscii(errorMessage), AlreadyClaimedText);
}

std::string DailyLoginRewardParser::SanitizeAnalyticsReason(std::string_view reason, int maxLen) {
    const std::string_view trimmed = TextRules::Trim(reason);
    if (trimmed.empty()) {
        return UnknownReason;
    }
    std::string text(trimmed);
    // Breaks at the ends are already trimmed away; an inner "\r\n" turns into two spaces.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The minimum is applied before the cast, because a negative maxLen would become a huge
    // unsigned limit.
    const std::size_t limit = static_cast<std::size_t>(maxLen < 9 ? 8 : maxLen);
    return std::string(TextRules::Utf16Prefix(text, limit));
}

std::optional<WalletBalance> DailyLoginRewardParser::TryResolveWalletSnapshot(
    std::optional<int> remainingCoin, std::optional<int> remainingGem, std::optional<int> walletCoin,
    std::optional<int> walletGem) {
    // One "remaining" value is enough to choose that pair, and the two sources are never mixed:
    // with remainingCoin and walletGem set, Gem stays empty.
    if (remainingCoin || remainingGem) {
        return WalletBalance{ClampNonNegativeNullable(remainingCoin), ClampNonNegativeNullable(remainingGem)};
    }
    if (walletCoin || walletGem) {
        return WalletBalance{ClampNonNegativeNullable(walletCoin), ClampNonNegativeNullable(walletGem)};
    }
    return std::nullopt;
}

std::optional<int> DailyLoginRewardParser::ClampNonNegativeNullable(std::optional<int> value) {
    // Missing stays missing and does not become 0, so a caller can tell an unreported balance from
    // an empty one.
    if (!value) {
        return std::nullopt;
    }
    return AtLeastZero(*value);
}

}  // namespace Hobnook::Save
