/*
 * Stores the details of a refused claim, raising each negative number to 0 and keeping the day
 * text as it was given.
 */
#include "ads/rules/ClickRecoveryCapInfo.h"

#include <algorithm>
#include <utility>

namespace Hobnook::Config {

ClickRecoveryCapInfo::ClickRecoveryCapInfo(std::int32_t retryAfterSeconds, std::int32_t count, std::int32_t limit,
                                           std::string claimDayUtc)
    : _retryAfterSeconds(std::max(0, retryAfterSeconds)),
      _count(std::max(0, count)),
      _limit(std::max(0, limit)),
      _claimDayUtc(std::move(claimDayUtc)) {}

}  // namespace Hobnook::Config
