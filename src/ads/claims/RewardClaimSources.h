#pragma once

#include <string_view>

#include "ads/claims/PendingRewardClaimRecord.h"

namespace Hobnook::Ads {

// The source a claim names to the backend, which counts click recoveries against a daily cap.
class RewardClaimSources {
public:
    static constexpr std::string_view Rewarded = "rewarded";
    static constexpr std::string_view ClickRecovery = "click_recovery";
    static constexpr std::string_view ClickRecoveryDailyLimitMessage = "click_recovery_daily_limit_reached";

    // "click_recovery" for a click record, else "rewarded" (also for none).
    static std::string_view ForPending(const PendingRewardClaimRecord* record);
    // A click recovery refused for the day: the message, trimmed, is the limit code in any case.
    static bool IsTerminalClickRecoveryFailure(std::string_view source, std::string_view message);
};

}  // namespace Hobnook::Ads
