/*
 * Turns an end time in milliseconds into whole seconds left, and seconds into display text.
 */
#include "ads/manager/RewardedCooldownMath.h"

#include <cmath>
#include <limits>

namespace Hobnook::Ads {

std::int32_t RewardedCooldownMath::RemainingSeconds(double untilMs, double nowMs) {
    const double left = untilMs - nowMs;
    // The negated comparison makes a NaN return 0 too, which a plain "left <= 0" would let
    // through.
    if (!(left > 0.0)) {
        return 0;
    }
    const double seconds = std::ceil(left / 1000.0);
    constexpr double most = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Clamped before the cast, because converting a double beyond the int32 range is undefined.
    return seconds >= most ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(seconds);
}

std::string RewardedCooldownMath::RemainingText(std::int32_t seconds) {
    if (seconds < 1) {
        return "0s";
    }
    if (seconds < 60) {
        return std::to_string(seconds) + "s";
    }
    // 245 seconds gives "4m 5s"; there is no hour part, so 3600 gives "60m 0s".
    return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
}

}  // namespace Hobnook::Ads
