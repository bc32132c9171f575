#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/rules/AdsJsonRead.h"

namespace Hobnook::Config {

// Every ads switch and amount the backend can change, process-wide. The boot chain fills it
// from each server configuration it fetches (ApplyFromConfig with the configuration's data
// object); the ads manager, reward rules, results screens, menus, shop and map list read it.
// Until the first configuration, and after Reset, every property holds its start value.
//
// Each ApplyFromConfig puts the currency reward, ad skins, map pass and match bonus back to
// their defaults before reading their keys, so a key that disappears from a later configuration
// goes back to its default; the rewarded cooldown and the interstitial spacing keep the last
// value received. A value of the wrong kind counts as absent, and an integer that cannot be
// converted counts as absent with a warning, so one bad value never leaves half a configuration.
//
// Main thread only.
class ServerAdsFlags {
public:
    static constexpr std::int32_t DefaultRewardedCooldownSeconds = 300;
    static constexpr std::int32_t DefaultInterstitialSpacingLevels = 1;
    static constexpr std::int32_t DefaultAdSkinAdsRequired = 5;
    static constexpr std::int32_t DefaultMapAdPassSeconds = 86400;
    static constexpr std::int32_t DefaultMatchBonusMultiplier = 2;
    static constexpr std::int32_t MaxMatchBonusMultiplier = 5;
    static constexpr std::int32_t DefaultMatchBonusReplayCoins = 20;
    static constexpr std::int32_t MaxMatchBonusReplayCoins = 500;

    // The server's master switch ("adsv2"); unset until a configuration has been applied.
    static std::optional<bool> AdsEnabled();
    static void SetAdsEnabled(std::optional<bool> value);
    // Seconds between two rewarded ads ("ads_rewarded_cooldown_seconds").
    static std::int32_t RewardedCooldownSeconds();
    static void SetRewardedCooldownSeconds(std::int32_t value);
    // Level completions skipped after an interstitial ("ads_interstitial_spacing_levels").
    static std::int32_t InterstitialSpacingLevels();
    static void SetInterstitialSpacingLevels(std::int32_t value);
    // The generic rewarded-ad reward ("ads_reward"): gems only; a coin reward offers nothing.
    static std::int32_t RewardGemAmount();
    static void SetRewardGemAmount(std::int32_t value);
    static bool GenericRewardIsGem();
    static void SetGenericRewardIsGem(bool value);
    // The skins earned by watching ads, and how many ads each costs ("ads_skin_rewards").
    static const std::vector<std::string>& AdSkinIds();
    static void SetAdSkinIds(std::vector<std::string> value);
    static std::int32_t AdSkinAdsRequired();
    static void SetAdSkinAdsRequired(std::int32_t value);
    // The user-map ad pass ("ads_map_pass").
    static bool MapAdPassEnabled();
    static void SetMapAdPassEnabled(bool value);
    static std::int32_t MapAdPassSeconds();
    static void SetMapAdPassSeconds(std::int32_t value);
    // The co-op results screen's watch-ad bonus ("ads_match_bonus").
    static bool MatchBonusEnabled();
    static void SetMatchBonusEnabled(bool value);
    static std::int32_t MatchBonusMultiplier();
    static void SetMatchBonusMultiplier(std::int32_t value);
    static std::int32_t MatchBonusReplayCoins();
    static void SetMatchBonusReplayCoins(std::int32_t value);
    static bool MatchBonusCooldownExempt();
    static void SetMatchBonusCooldownExempt(bool value);

    // config is the server configuration's data object, or null when there is none.
    static void ApplyFromConfig(const Json* config);
    // Each present value replaces its property, the integers raised to at least 0; an absent
    // one leaves its property as it is.
    static void Apply(std::optional<bool> adsEnabled, std::optional<std::int32_t> rewardedCooldownSeconds,
                      std::optional<std::int32_t> interstitialSpacingLevels);
    // The per-key steps of ApplyFromConfig, each usable alone; config may be null.
    static void ApplyCurrencyReward(const Json* config);
    static void ClearCurrencyReward();
    static void ApplyAdSkinRewards(const Json* config);
    static void ApplyMapAdPass(const Json* config);
    static void ApplyMatchBonus(const Json* config);

    // Every property back to its start value; one of the start-up resets of static state.
    static void Reset();
};

}  // namespace Hobnook::Config
