#pragma once

#include <string_view>

namespace Hobnook::Ads {

// The states of a pending reward claim as the record stores them.
class PendingRewardClaimStates {
public:
    static constexpr std::string_view Clicked = "clicked";
    static constexpr std::string_view Backgrounded = "backgrounded";
    static constexpr std::string_view Eligible = "eligible";
    static constexpr std::string_view Rewarded = "rewarded";
    static constexpr std::string_view Claiming = "claiming";

    static bool IsKnown(std::string_view state) {
        return state == Clicked || state == Backgrounded || state == Eligible || state == Rewarded ||
               state == Claiming;
    }
};

}  // namespace Hobnook::Ads
