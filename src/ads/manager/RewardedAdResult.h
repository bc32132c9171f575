#pragma once

#include <cstdint>

#include "ads/manager/RewardClaimResolution.h"

namespace Hobnook::Ads {

// The outcome of one rewarded-ad attempt as its caller sees it. The server's retry-after, the
// map pass end and the match bonus are never negative; the applied coins and gems are kept as
// the claim reported them.
struct RewardedAdResult {
    bool Shown = false;
    RewardClaimResolution ClaimResolution = RewardClaimResolution::NotShown;
    std::int32_t CoinsApplied = 0;
    std::int32_t GemsApplied = 0;
    std::int32_t RetryAfterSeconds = 0;
    std::int64_t MapPassExpiresAt = 0;
    std::int32_t MatchBonusCoins = 0;
    std::int32_t MatchBonusGems = 0;

    RewardedAdResult() = default;
    RewardedAdResult(bool shown, RewardClaimResolution resolution, std::int32_t coinsApplied = 0,
                     std::int32_t gemsApplied = 0, std::int32_t retryAfterSeconds = 0,
                     std::int64_t mapPassExpiresAt = 0, std::int32_t matchBonusCoins = 0,
                     std::int32_t matchBonusGems = 0);

    static RewardedAdResult NotShown() { return {}; }
    static RewardedAdResult IndeterminateShown() { return {true, RewardClaimResolution::Indeterminate}; }

    bool operator==(const RewardedAdResult&) const = default;
};

}  // namespace Hobnook::Ads
