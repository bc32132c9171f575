/*
 * Names the reason a level completion shows no interstitial and decides when a playtime milestone
 * is due, from its arguments alone.
 */
#include "ads/rules/AdsInterstitialFunnelPolicy.h"

namespace Hobnook::Config {

std::string_view AdsInterstitialFunnelPolicy::ResolveSkipReason(bool testingMode, bool adsEnabled,
                                                                bool pacingAllowsShow, bool rewardedShown) {
    if (testingMode) {
        return SkipTestingMode;
    }
    if (!adsEnabled) {
        return SkipAdsDisabled;
    }
    // Tested before pacing, so a watched rewarded ad is the reported reason even when pacing would
    // refuse too.
    if (rewardedShown) {
        return SkipRewardedShown;
    }
    return pacingAllowsShow ? SkipNone : SkipPacing;
}

bool AdsInterstitialFunnelPolicy::IsEligible(std::string_view skipReason) {
    return skipReason.empty() || skipReason == SkipNone;
}

bool AdsInterstitialFunnelPolicy::ShouldFirePlaytime(int thresholdSec, float elapsedSec, bool alreadyFired) {
    return thresholdSec >= 1 && !alreadyFired && elapsedSec >= static_cast<float>(thresholdSec);
}

}  // namespace Hobnook::Config
