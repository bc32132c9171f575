#pragma once

#include <cstdint>
#include <string_view>

#include "ads/rules/AdsJsonRead.h"
#include "ads/rules/LevelSubmitOutcome.h"

namespace Hobnook::Config {

// The co-op results screen's watch-ad match bonus: what a level-score submit reply quotes,
// whether to offer it, and how much it pays. Pure; callable from any thread.
class MatchBonusOfferPolicy {
public:
    // Reads "coinsRewarded", "matchBonusCoins" and "matchBonus" {"gems", "coins"} from the reply
    // (its "body" object when neither amount is at the top). A bonus in gems replaces the coin
    // bonus with 0. data may be null; never fails.
    static LevelSubmitOutcome ReadAddScoreResponse(const Json* data, std::int32_t level, std::int32_t stars);
    // The member as an integer; 0 when obj is null, the key is absent, the value cannot be read
    // or it is not above 0.
    static std::int32_t ReadInt(const Json* obj, std::string_view key);
    // The quoted bonus: the gems when there are any, else the coins.
    static std::int32_t QuotedAmount(const LevelSubmitOutcome& outcome);
    static bool ShouldOffer(bool adsEnabled, bool serverEnabled, bool submitAccepted, std::int32_t quotedBonusCoins);
    // The bonus the server reports having paid when it reports one, else the quote.
    static std::int32_t ResolveClaimedBonus(std::int32_t serverMatchBonusCoins, std::int32_t quotedBonusCoins);
    // With no base coins the replay coins; else the extra coins of multiplying the base
    // (the multiplier raised to at least 2), at most int32's maximum.
    static std::int32_t BonusCoins(std::int32_t baseCoins, std::int32_t multiplier, std::int32_t replayCoins);
};

}  // namespace Hobnook::Config
