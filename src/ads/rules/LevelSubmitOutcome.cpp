/*
 * Stores the result of a submit, raising negative amounts to 0 while level and stars pass through
 * unchanged; the caller chooses between coins and gems beforehand.
 */
#include "ads/rules/LevelSubmitOutcome.h"

#include <algorithm>

namespace Hobnook::Config {

LevelSubmitOutcome::LevelSubmitOutcome(std::int32_t level, std::int32_t stars, std::int32_t coinsRewarded,
                                       std::int32_t matchBonusCoins, std::int32_t matchBonusGems)
    : _level(level),
      _stars(stars),
      _coinsRewarded(std::max(0, coinsRewarded)),
      _matchBonusCoins(std::max(0, matchBonusCoins)),
      _matchBonusGems(std::max(0, matchBonusGems)) {}

}  // namespace Hobnook::Config
