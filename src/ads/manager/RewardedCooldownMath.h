#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Ads {

// The rewarded cooldown as the screens show it: whole seconds left, rounded up, and a short
// text ("0s", "45s", "4m 5s").
class RewardedCooldownMath {
public:
    static std::int32_t RemainingSeconds(double untilMs, double nowMs);
    static std::string RemainingText(std::int32_t seconds);
};

}  // namespace Hobnook::Ads
