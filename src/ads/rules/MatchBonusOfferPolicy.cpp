/*
 * Turns a score-submit reply into a coin or gem quote, decides whether the quote can be offered,
 * and settles the amount to pay. The reply's amounts go through ReadInt, so missing or bad values
 * reach the outcome as 0. QuotedAmount reduces the outcome to one number, the form in which the
 * offer and claim rules take it. No state is kept between calls.
 */
#include "ads/rules/MatchBonusOfferPolicy.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {

LevelSubmitOutcome MatchBonusOfferPolicy::ReadAddScoreResponse(const Json* data, std::int32_t level,
                                                               std::int32_t stars) {
    const Json* source = data;
    const bool amountsAtTop =
        AdsJsonRead::Member(data, "coinsRewarded") != nullptr || AdsJsonRead::Member(data, "matchBonusCoins") != nullptr;
    // One flat amount at the top keeps the whole read there, so values from the top and the body
    // are never mixed.
    if (!amountsAtTop) {
        if (const Json* body = AdsJsonRead::ObjectMember(data, "body")) {
            source = body;
        }
    }
    const std::int32_t coinsRewarded = ReadInt(source, "coinsRewarded");
    std::int32_t bonusCoins = ReadInt(source, "matchBonusCoins");
    std::int32_t bonusGems = 0;
    if (const Json* bonus = AdsJsonRead::ObjectMember(source, "matchBonus")) {
        bonusGems = ReadInt(bonus, "gems");
        // The bonus object overrides the flat matchBonusCoins even when it has no coins of its
        // own, which then gives 0.
        bonusCoins = bonusGems > 0 ? 0 : ReadInt(bonus, "coins");
    }
    return LevelSubmitOutcome(level, stars, coinsRewarded, bonusCoins, bonusGems);
}

std::int32_t MatchBonusOfferPolicy::ReadInt(const Json* obj, std::string_view key) {
    const Json* value = AdsJsonRead::Member(obj, key);
    if (value == nullptr) {
        return 0;
    }
    const std::optional<std::int32_t> number = AdsJsonRead::ToInt32(*value);
    return number && *number > 0 ? *number : 0;
}

std::int32_t MatchBonusOfferPolicy::QuotedAmount(const LevelSubmitOutcome& outcome) {
    return outcome.MatchBonusGems() > 0 ? outcome.MatchBonusGems() : outcome.MatchBonusCoins();
}

bool MatchBonusOfferPolicy::ShouldOffer(bool adsEnabled, bool serverEnabled, bool submitAccepted,
                                        std::int32_t quotedBonusCoins) {
    return adsEnabled && serverEnabled && submitAccepted && quotedBonusCoins > 0;
}

std::int32_t MatchBonusOfferPolicy::ResolveClaimedBonus(std::int32_t serverMatchBonusCoins,
                                                        std::int32_t quotedBonusCoins) {
    return serverMatchBonusCoins > 0 ? serverMatchBonusCoins : std::max(0, quotedBonusCoins);
}

std::int32_t MatchBonusOfferPolicy::BonusCoins(std::int32_t baseCoins, std::int32_t multiplier,
                                               std::int32_t replayCoins) {
    if (baseCoins <= 0) {
        return std::max(0, replayCoins);
    }
    // Only the part beyond the base is returned: 100 at multiplier 5 gives 400. The product is
    // formed in 64 bits so that it can be capped before it is narrowed.
    const std::int64_t extra = static_cast<std::int64_t>(baseCoins) * (std::max(2, multiplier) - 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(extra, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Hobnook::Config
