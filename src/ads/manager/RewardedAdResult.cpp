/*
 * Builds the result value, raising negative retry, map pass and match bonus numbers to 0 while the
 * applied coins and gems pass through, so -3 retry seconds become 0 but -3 applied coins stay -3.
 */
#include "ads/manager/RewardedAdResult.h"

#include <algorithm>

namespace Hobnook::Ads {

RewardedAdResult::RewardedAdResult(bool shown, RewardClaimResolution resolution, std::int32_t coinsApplied,
                                   std::int32_t gemsApplied, std::int32_t retryAfterSeconds,
                                   std::int64_t mapPassExpiresAt, std::int32_t matchBonusCoins,
                                   std::int32_t matchBonusGems)
    : Shown(shown),
      ClaimResolution(resolution),
      CoinsApplied(coinsApplied),
      GemsApplied(gemsApplied),
      RetryAfterSeconds(std::max(0, retryAfterSeconds)),
      MapPassExpiresAt(std::max<std::int64_t>(0, mapPassExpiresAt)),
      MatchBonusCoins(std::max(0, matchBonusCoins)),
      MatchBonusGems(std::max(0, matchBonusGems)) {}

}  // namespace Hobnook::Ads
