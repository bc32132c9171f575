#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Save {

// The daily login status from the canReceiveDailyReward reply's
// "dailyLoginInfo" block. Counts are never negative.
struct DailyLoginStatusSnapshot {
    int LoginStreak = 0;
    bool CanClaim = false;
    int ReferralBonusCoin = 0;
    int ReferralBonusGem = 0;
    // The reply carried the daily login block.
    bool HasValidPayload = false;

    bool HasReferralBonus() const { return ReferralBonusCoin >= 1 || ReferralBonusGem > 0; }
    bool operator==(const DailyLoginStatusSnapshot&) const = default;
};

// What one claim granted: Reward is the total, Base the calendar day's part
// and Referral the referral bonus part.
struct DailyClaimResultSnapshot {
    bool Success = false;
    int RewardCoin = 0;
    int RewardGem = 0;
    int BaseCoin = 0;
    int BaseGem = 0;
    int ReferralCoin = 0;
    int ReferralGem = 0;

    bool operator==(const DailyClaimResultSnapshot&) const = default;
};

// One calendar day's reward: "coin", "gem" or "mystery".
struct DailyLoginDayConfig {
    std::string RewardType = "coin";
    int Amount = 0;

    bool operator==(const DailyLoginDayConfig&) const = default;
};

enum class DailyLoginDayVisual : int { Unclaimed = 0, Current = 1, Claimed = 2 };

// A balance that a reply reported; either currency may be missing.
struct WalletBalance {
    std::optional<int> Coin;
    std::optional<int> Gem;

    bool operator==(const WalletBalance&) const = default;
};

// The rules behind the daily reward popup. The login streak is counted by the
// backend, so nothing here reads a clock: the day a claim fills follows from
// the streak alone. A missing text is passed as "".
class DailyLoginRewardParser {
public:
    static constexpr const char* AlreadyClaimedText = "already claimed";
    static constexpr const char* UnknownReason = "unknown";

    static DailyLoginStatusSnapshot FromCanReceiveFields(bool hasDailyLoginInfo, int loginStreak,
                                                         bool canClaim, int referralBonusCoin,
                                                         int referralBonusGem);
    static DailyClaimResultSnapshot FromClaimFields(bool serverSuccess, int rewardCoin, int rewardGem,
                                                    int baseCoin, int baseGem, int referralCoin,
                                                    int referralGem);
    static DailyLoginDayConfig ParseConfigRow(std::string_view type, std::string_view amountText);
    // One row per type; a type without an amount at its index gets none.
    static std::vector<DailyLoginDayConfig> ParseConfigRows(const std::vector<std::string>& types,
                                                            const std::vector<std::string>& amounts);

    static DailyLoginDayVisual ResolveDayVisual(int dayIndexZeroBased, int loginStreak, int cycleLength,
                                                bool canClaimToday);
    // The 1-based day of the cycle that the next claim fills.
    static int DayInCycleOneBased(int loginStreak, int cycleLength);
    // A cycle has just been finished and nothing is claimable until tomorrow.
    static bool IsCycleCompleteIdle(int loginStreak, int cycleLength, bool canClaimToday);

    static bool MayStartDailyClaim(bool canClaimToday, bool isClaimingLocal, bool isClaimingGlobal);
    // The claim button stays off until the calendar rows have arrived.
    static bool MayEnableClaimWithConfig(bool serverCanClaim, bool hasServerConfigRows);
    static bool ShouldReEnableClaimAfterError(bool canClaimToday, std::string_view errorMessage);
    static bool IsAlreadyClaimedError(std::string_view errorMessage);

    // Trimmed, line breaks as spaces, cut to maxLen characters (at least 8);
    // "unknown" when blank.
    static std::string SanitizeAnalyticsReason(std::string_view reason, int maxLen);
    // The "remaining" balance wins over the "wallet" one; empty when the reply
    // carried neither.
    static std::optional<WalletBalance> TryResolveWalletSnapshot(std::optional<int> remainingCoin,
                                                                 std::optional<int> remainingGem,
                                                                 std::optional<int> walletCoin,
                                                                 std::optional<int> walletGem);
    static std::optional<int> ClampNonNegativeNullable(std::optional<int> value);
};

}  // namespace Hobnook::Save
