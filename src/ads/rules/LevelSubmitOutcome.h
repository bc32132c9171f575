#pragma once

#include <cstdint>

namespace Hobnook::Config {

// What an accepted level-score submit promises: the level (counted from 1) and stars as they
// were sent, the coins the level rewarded, and the watch-ad match bonus quoted in coins or in
// gems. The amounts are never negative; a bonus in gems means no bonus in coins.
class LevelSubmitOutcome {
public:
    LevelSubmitOutcome() = default;
    LevelSubmitOutcome(std::int32_t level, std::int32_t stars, std::int32_t coinsRewarded, std::int32_t matchBonusCoins,
                       std::int32_t matchBonusGems);

    std::int32_t Level() const { return _level; }
    std::int32_t Stars() const { return _stars; }
    std::int32_t CoinsRewarded() const { return _coinsRewarded; }
    std::int32_t MatchBonusCoins() const { return _matchBonusCoins; }
    std::int32_t MatchBonusGems() const { return _matchBonusGems; }
    bool BonusIsGems() const { return _matchBonusGems > 0; }

    bool operator==(const LevelSubmitOutcome& other) const = default;

private:
    std::int32_t _level = 0;
    std::int32_t _stars = 0;
    std::int32_t _coinsRewarded = 0;
    std::int32_t _matchBonusCoins = 0;
    std::int32_t _matchBonusGems = 0;
};

}  // namespace Hobnook::Config
