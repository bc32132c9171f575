/*
 * Turns switches, server replies and counters into ads decisions, each from its arguments alone.
 * The caller keeps the cooldown end and the skip counter and must store the returned values for
 * them to take effect.
 */
#include "ads/rules/AdsPolicy.h"

#include <algorithm>

namespace Hobnook::Config {

bool AdsPolicy::AreAdsEnabled(bool useAdsFeature, bool forceAds, std::optional<bool> serverAdsFlag) {
    if (!useAdsFeature) {
        return false;
    }
    if (forceAds) {
        return true;
    }
    return serverAdsFlag.value_or(false);
}

bool AdsPolicy::IsServerCooldownOrLimitMessage(std::string_view message) {
    return message == "cooldown_active" || message == "daily_limit_reached";
}

double AdsPolicy::MergeCooldownUntilMs(double nowMs, double currentUntilMs, std::int32_t serverRemainingSeconds) {
    if (serverRemainingSeconds <= 0) {
        return currentUntilMs;
    }
    // Widening to double before multiplying matters: 2147484 seconds times 1000 already exceeds a
    // 32-bit integer.
    const double serverUntilMs = nowMs + static_cast<double>(serverRemainingSeconds) * 1000.0;
    return serverUntilMs > currentUntilMs ? serverUntilMs : currentUntilMs;
}

AdsPolicy::InterstitialSkipStep AdsPolicy::TryConsumeInterstitialSkip(std::int32_t remaining) {
    if (remaining > 0) {
        return {false, remaining - 1};
    }
    // The counter comes back unchanged, so interstitials stay due until the caller arms it again.
    return {true, remaining};
}

std::int32_t AdsPolicy::ArmInterstitialSkip(std::int32_t spacingLevels) {
    return std::max(0, spacingLevels);
}

}  // namespace Hobnook::Config
