#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Config {

// Which ad-mediation id is used, and whether the ids are real enough to start the ad SDK. Ids
// never live in the code: the packaged asset holds them, and these process environment
// variables supply any the asset leaves unset. A blank id, or one containing "PLACEHOLDER" in
// any letter case, counts as unset.
class AdsMediationIdPolicy {
public:
    static constexpr std::string_view PlaceholderMarker = "PLACEHOLDER";

    static constexpr const char* AppKeyAndroidVariable = "HN_ADS_APP_KEY_ANDROID";
    static constexpr const char* AppKeyVariable = "HN_ADS_APP_KEY";
    static constexpr const char* RewardedAndroidVariable = "HN_ADS_REWARDED_UNIT_ANDROID";
    static constexpr const char* RewardedIosVariable = "HN_ADS_REWARDED_UNIT_IOS";
    static constexpr const char* InterstitialAndroidVariable = "HN_ADS_INTERSTITIAL_UNIT_ANDROID";
    static constexpr const char* InterstitialIosVariable = "HN_ADS_INTERSTITIAL_UNIT_IOS";

    static bool IsPlaceholder(std::string_view id);
    // The config value, trimmed, unless it is unset; else the environment value, trimmed, unless
    // it is unset; else the fallback.
    static std::string Resolve(std::string_view configValue, std::string_view envValue, std::string_view fallback = "");
    // The SDK starts only when none of the three is unset.
    static bool HasProductionReadyIds(std::string_view appKey, std::string_view rewardedUnit,
                                      std::string_view interstitialUnit);
};

}  // namespace Hobnook::Config
