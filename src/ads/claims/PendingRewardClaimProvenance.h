#pragma once

#include <string_view>

namespace Hobnook::Ads {

// How a pending reward was earned: the SDK reported the reward, or the player clicked the ad
// and stayed away from the game long enough for the click to count.
class PendingRewardClaimProvenance {
public:
    static constexpr std::string_view Click = "click";
    static constexpr std::string_view Rewarded = "rewarded";

    static bool IsKnown(std::string_view provenance) { return provenance == Click || provenance == Rewarded; }
};

}  // namespace Hobnook::Ads
