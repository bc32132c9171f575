#pragma once

#include <string_view>

namespace Hobnook::Config {

// Whether a level completion may show an interstitial, and why not; and the round's one-shot
// playtime milestones. Pure.
class AdsInterstitialFunnelPolicy {
public:
    static constexpr std::string_view SkipNone = "none";
    static constexpr std::string_view SkipTestingMode = "testing_mode";
    static constexpr std::string_view SkipAdsDisabled = "ads_disabled";
    static constexpr std::string_view SkipPacing = "pacing_skip";
    static constexpr std::string_view SkipRewardedShown = "rewarded_shown";

    // The screens reached after the results, as the funnel reports them.
    static constexpr std::string_view DestinationLobbyRematch = "lobby_rematch";
    static constexpr std::string_view DestinationMainMenu = "main_menu";
    static constexpr std::string_view DestinationLogout = "logout";

    // The first that applies: testing mode, ads off, a rewarded ad just watched, then pacing.
    static std::string_view ResolveSkipReason(bool testingMode, bool adsEnabled, bool pacingAllowsShow,
                                              bool rewardedShown);
    // An empty reason or "none".
    static bool IsEligible(std::string_view skipReason);
    // A threshold of at least 1 s, reached and not fired yet.
    static bool ShouldFirePlaytime(int thresholdSec, float elapsedSec, bool alreadyFired);
};

}  // namespace Hobnook::Config
