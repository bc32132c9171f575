/*
 * Pure calculations for the results screens: each result depends on the arguments alone, with no
 * engine calls and no stored state. The two bonus methods share one order of precedence, in which
 * gems come before coins, so the button's label and the reward shown after the claim agree on the
 * currency when gems were quoted. FitStage converts the safe area from screen to view units before
 * it sizes and centres the stage.
 */
#include "ui/screens/results/ResultsScreenRules.h"

#include <algorithm>

#include "ads/rules/MatchBonusOfferPolicy.h"

namespace HN::UI::Screens {

std::string ResultsScreenRules::BillLabel(int level1Based) {
    std::string digits = std::to_string(std::max(1, level1Based));
    // 7 gets two zeros and becomes "#007", 0 and -5 are raised to 1 and give "#001", and 1234
    // keeps its four digits.
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return "#" + digits;
}

ResultsScreenRules::BonusLabel ResultsScreenRules::ResolveBonusLabel(bool inFlight, std::int32_t baseCoins,
                                                                     std::int32_t quotedCoins,
                                                                     std::int32_t quotedGems) {
    BonusLabel label;
    if (inFlight) {
        label.kind = BonusLabelKind::Loading;
        return label;
    }
    if (quotedGems > 0) {
        label.amountText = "+" + std::to_string(quotedGems);
        label.gems = true;
        return label;
    }
    // With base 50, a quote of 50 gives Double and leaves amountText empty, while 80 gives "+80".
    // The base must be positive, so 0 against 0 ends as "+0" and not as a doubling.
    if (baseCoins > 0 && baseCoins == quotedCoins) {
        label.kind = BonusLabelKind::Double;
        return label;
    }
    label.amountText = "+" + std::to_string(quotedCoins);
    return label;
}

ResultsScreenRules::ClaimedReward ResultsScreenRules::ResolveClaimedReward(std::int32_t baseCoins,
                                                                           std::int32_t quotedCoins,
                                                                           std::int32_t quotedGems,
                                                                           std::int32_t grantedCoins,
                                                                           std::int32_t grantedGems) {
    using Hobnook::Config::MatchBonusOfferPolicy;
    ClaimedReward reward;
    // A grant of gems counts even if coins were quoted. The coins then stay at the base, without
    // the quoted bonus.
    if (quotedGems > 0 || grantedGems > 0) {
        reward.coins = baseCoins;
        reward.gems = MatchBonusOfferPolicy::ResolveClaimedBonus(grantedGems, quotedGems);
        return reward;
    }
    // The sum is made in 64 bits because it can pass the 32-bit range: 2147483000 + 2000 is cut to
    // 2147483647 instead of wrapping.
    const std::int64_t total =
        static_cast<std::int64_t>(baseCoins) + MatchBonusOfferPolicy::ResolveClaimedBonus(grantedCoins, quotedCoins);
    reward.coins = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
    return reward;
}

std::optional<ResultsScreenRules::StageFit> ResultsScreenRules::FitStage(float viewWidth, float viewHeight,
                                                                        float screenWidth, float screenHeight,
                                                                        SafeArea safeArea, bool rendersIntoTexture,
                                                                        float minScale) {
    // The negated form also turns away NaN, which a plain "<= 0" test would let through.
    if (!(viewWidth > 0.0f) || !(viewHeight > 0.0f)) {
        return std::nullopt;
    }
    float width = viewWidth;
    float height = viewHeight;
    float left = 0.0f;
    float top = 0.0f;
    if (!rendersIntoTexture && screenWidth > 0.0f && screenHeight > 0.0f) {
        width = viewWidth * safeArea.width / screenWidth;
        height = viewHeight * safeArea.height / screenHeight;
        left = viewWidth * safeArea.x / screenWidth;
        // Screen y counts up from the bottom and top counts down, so the gap above the safe area
        // is used: on a screen 1000 high with y 0 and height 960, a view 1000 high gets top 40.
        top = viewHeight * (screenHeight - (safeArea.y + safeArea.height)) / screenHeight;
    }
    StageFit fit;
    // The tighter direction decides. An area of 1500 x 960 allows 1468 / 1440 = 1.019 across and
    // 928 / 900 = 1.031 down, so the scale is 1.019.
    fit.scale = std::max(minScale, std::min((width - 2.0f * StageMargin) / StageWidth,
                                            (height - 2.0f * StageMargin) / StageHeight));
    // Uses the unscaled stage size, so the offsets centre the stage when it is scaled about its
    // own middle. They go negative in a small area: 1000 wide gives -220.
    fit.left = left + (width - StageWidth) / 2.0f;
    fit.top = top + (height - StageHeight) / 2.0f;
    return fit;
}

}  // namespace HN::UI::Screens
