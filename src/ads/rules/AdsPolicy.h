#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Hobnook::Config {

// The small decisions the server's ads settings turn into: whether ads run at all, whether a
// claim refusal is a cooldown or daily limit, how a server cooldown extends the local one, and
// the interstitial pacing counter. No state, no side effects.
class AdsPolicy {
public:
    // What TryConsumeInterstitialSkip decides for one level completion.
    struct InterstitialSkipStep {
        bool showNow = false;
        std::int32_t nextRemaining = 0;
    };

    // useAdsFeature is the build's ads switch, forceAds the development override, serverAdsFlag
    // ServerAdsFlags::AdsEnabled (unset counts as off).
    static bool AreAdsEnabled(bool useAdsFeature, bool forceAds, std::optional<bool> serverAdsFlag);
    // "cooldown_active" and "daily_limit_reached" exactly; the click-recovery limit is not one.
    static bool IsServerCooldownOrLimitMessage(std::string_view message);
    // The server may lengthen the local cooldown, never shorten it: the later of currentUntilMs
    // and now plus the server's remainder (when that is above 0).
    static double MergeCooldownUntilMs(double nowMs, double currentUntilMs, std::int32_t serverRemainingSeconds);
    // An interstitial may show when the counter is 0 or less; a positive counter counts down.
    static InterstitialSkipStep TryConsumeInterstitialSkip(std::int32_t remaining);
    // The counter after a shown interstitial: with spacing N the next N completions show none.
    static std::int32_t ArmInterstitialSkip(std::int32_t spacingLevels);
};

}  // namespace Hobnook::Config
