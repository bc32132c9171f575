/*
 * Keeps one process-wide set of ads settings and fills it from the server's configuration JSON.
 * ApplyFromConfig is the main path: it handles the master switch and the two pacing values, then
 * gives the same config to one step per feature. Each feature step restores its defaults first and
 * overwrites them only with values that pass its checks, so returning early is enough to fall
 * back. The getters and setters work directly on the shared set, without locks.
 */
#include "ads/rules/ServerAdsFlags.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace Hobnook::Config {

namespace {

using Platform::Engine::AsciiText;
using Platform::Engine::Log;

// The initialisers here are the start values that Reset brings back. The feature steps write their
// defaults again, so one given as a literal, such as matchBonusCooldownExempt, has to be changed
// in both places.
struct FlagValues {
    std::optional<bool> adsEnabled;
    std::int32_t rewardedCooldownSeconds = ServerAdsFlags::DefaultRewardedCooldownSeconds;
    std::int32_t interstitialSpacingLevels = ServerAdsFlags::DefaultInterstitialSpacingLevels;
    std::int32_t rewardGemAmount = 0;
    bool genericRewardIsGem = false;
    std::vector<std::string> adSkinIds;
    std::int32_t adSkinAdsRequired = ServerAdsFlags::DefaultAdSkinAdsRequired;
    bool mapAdPassEnabled = false;
    std::int32_t mapAdPassSeconds = ServerAdsFlags::DefaultMapAdPassSeconds;
    bool matchBonusEnabled = false;
    std::int32_t matchBonusMultiplier = ServerAdsFlags::DefaultMatchBonusMultiplier;
    std::int32_t matchBonusReplayCoins = ServerAdsFlags::DefaultMatchBonusReplayCoins;
    bool matchBonusCooldownExempt = true;
};

// The static is built on the first call, so code that runs during static initialisation also gets
// a ready object.
FlagValues& Flags() {
    static FlagValues values;
    return values;
}

// An integer key whose unreadable value the server has sent before: it is skipped with a
// warning instead of failing the whole configuration (and with it the boot step).
std::optional<std::int32_t> ReadIntegerOrWarn(const Json* object, std::string_view key) {
    const Json* value = AdsJsonRead::Member(object, key);
    // An absent key is normal and stays silent; only a value that is present but fails to convert
    // is logged.
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> number = AdsJsonRead::ToInt32(*value);
    if (!number) {
        // type_name gives the JSON kind, such as "array", so the log tells what arrived without
        // printing the value itself.
        Log::Warning("[ServerAdsFlags] \"" + std::string(key) + "\" cannot be read as an integer (" + value->type_name() +
                     " value); it is ignored");
    }
    return number;
}

// An integer key whose unreadable value simply counts as absent.
std::optional<std::int32_t> ReadInteger(const Json* object, std::string_view key) {
    const Json* value = AdsJsonRead::Member(object, key);
    return value == nullptr ? std::nullopt : AdsJsonRead::ToInt32(*value);
}

// Accepts only a real JSON true or false. The text "true" or the number 1 gives no value, and the
// caller's value_or then picks the default. ReadAdsSwitch differs in that it converts through
// ToBool.
std::optional<bool> ReadJsonBoolean(const Json* object, std::string_view key) {
    const Json* value = AdsJsonRead::Member(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

// "adsv2": only a value that reads as true enables ads; anything else, absence included, is off.
bool ReadAdsSwitch(const Json* config) {
    const Json* value = AdsJsonRead::Member(config, "adsv2");
    // The result is a plain bool, so Apply overwrites the switch with every configuration: ads
    // that were on go off when a later one lacks the key.
    return value != nullptr && AdsJsonRead::ToBool(*value).value_or(false);
}

// Skips bad entries one by one instead of dropping the list: [" duck.chef ", 3, ""] gives just
// "duck.chef". Order and duplicates are kept.
std::vector<std::string> ReadSkinIds(const Json* skinRewards) {
    std::vector<std::string> ids;
    const Json* skins = AdsJsonRead::Member(skinRewards, "skins");
    if (skins == nullptr || !skins->is_array()) {
        return ids;
    }
    for (const Json& entry : *skins) {
        if (!entry.is_string()) {
            continue;
        }
        // get_ref returns a reference to the string inside the JSON, so the view stays valid here;
        // emplace_back then makes the owned copy that can outlive the config.
        const std::string_view id = AsciiText::Trim(entry.get_ref<const std::string&>());
        if (!id.empty()) {
            ids.emplace_back(id);
        }
    }
    return ids;
}

}  // namespace

std::optional<bool> ServerAdsFlags::AdsEnabled() { return Flags().adsEnabled; }
void ServerAdsFlags::SetAdsEnabled(std::optional<bool> value) { Flags().adsEnabled = value; }
std::int32_t ServerAdsFlags::RewardedCooldownSeconds() { return Flags().rewardedCooldownSeconds; }
// Stored as given: the raising to at least 0 happens in Apply, so a caller of this setter must
// pass a value already in range.
void ServerAdsFlags::SetRewardedCooldownSeconds(std::int32_t value) { Flags().rewardedCooldownSeconds = value; }
std::int32_t ServerAdsFlags::InterstitialSpacingLevels() { return Flags().interstitialSpacingLevels; }
void ServerAdsFlags::SetInterstitialSpacingLevels(std::int32_t value) { Flags().interstitialSpacingLevels = value; }
std::int32_t ServerAdsFlags::RewardGemAmount() { return Flags().rewardGemAmount; }
void ServerAdsFlags::SetRewardGemAmount(std::int32_t value) { Flags().rewardGemAmount = value; }
bool ServerAdsFlags::GenericRewardIsGem() { return Flags().genericRewardIsGem; }
void ServerAdsFlags::SetGenericRewardIsGem(bool value) { Flags().genericRewardIsGem = value; }
// Returns a reference to the shared list, which SetAdSkinIds, ApplyAdSkinRewards and Reset change
// in place; copy the ids to keep them across those calls.
const std::vector<std::string>& ServerAdsFlags::AdSkinIds() { return Flags().adSkinIds; }
void ServerAdsFlags::SetAdSkinIds(std::vector<std::string> value) { Flags().adSkinIds = std::move(value); }
std::int32_t ServerAdsFlags::AdSkinAdsRequired() { return Flags().adSkinAdsRequired; }
void ServerAdsFlags::SetAdSkinAdsRequired(std::int32_t value) { Flags().adSkinAdsRequired = value; }
bool ServerAdsFlags::MapAdPassEnabled() { return Flags().mapAdPassEnabled; }
void ServerAdsFlags::SetMapAdPassEnabled(bool value) { Flags().mapAdPassEnabled = value; }
std::int32_t ServerAdsFlags::MapAdPassSeconds() { return Flags().mapAdPassSeconds; }
void ServerAdsFlags::SetMapAdPassSeconds(std::int32_t value) { Flags().mapAdPassSeconds = value; }
bool ServerAdsFlags::MatchBonusEnabled() { return Flags().matchBonusEnabled; }
void ServerAdsFlags::SetMatchBonusEnabled(bool value) { Flags().matchBonusEnabled = value; }
std::int32_t ServerAdsFlags::MatchBonusMultiplier() { return Flags().matchBonusMultiplier; }
void ServerAdsFlags::SetMatchBonusMultiplier(std::int32_t value) { Flags().matchBonusMultiplier = value; }
std::int32_t ServerAdsFlags::MatchBonusReplayCoins() { return Flags().matchBonusReplayCoins; }
void ServerAdsFlags::SetMatchBonusReplayCoins(std::int32_t value) { Flags().matchBonusReplayCoins = value; }
bool ServerAdsFlags::MatchBonusCooldownExempt() { return Flags().matchBonusCooldownExempt; }
void ServerAdsFlags::SetMatchBonusCooldownExempt(bool value) { Flags().matchBonusCooldownExempt = value; }

void ServerAdsFlags::ApplyFromConfig(const Json* config) {
    if (config == nullptr) {
        // No configuration: ads are off (set, not unset), the pacing values stay as they are.
        Apply(false, std::nullopt, std::nullopt);
        // Clearing gives the same result as ApplyCurrencyReward would for a config without a
        // reward.
        ClearCurrencyReward();
    } else {
        const bool adsEnabled = ReadAdsSwitch(config);
        const std::optional<std::int32_t> cooldown = ReadIntegerOrWarn(config, "ads_rewarded_cooldown_seconds");
        const std::optional<std::int32_t> spacing = ReadIntegerOrWarn(config, "ads_interstitial_spacing_levels");
        Apply(adsEnabled, cooldown, spacing);
        ApplyCurrencyReward(config);
    }
    // These run for a null config too: they find no object to read and leave their features at the
    // defaults.
    ApplyAdSkinRewards(config);
    ApplyMapAdPass(config);
    ApplyMatchBonus(config);
}

// A cooldown of -30 with no spacing sets the cooldown to 0 and keeps the last spacing. An unset
// adsEnabled means no change, so the switch can go back to unset only through SetAdsEnabled or
// Reset.
void ServerAdsFlags::Apply(std::optional<bool> adsEnabled, std::optional<std::int32_t> rewardedCooldownSeconds,
                           std::optional<std::int32_t> interstitialSpacingLevels) {
    FlagValues& flags = Flags();
    if (adsEnabled) {
        flags.adsEnabled = *adsEnabled;
    }
    if (rewardedCooldownSeconds) {
        flags.rewardedCooldownSeconds = std::max(0, *rewardedCooldownSeconds);
    }
    if (interstitialSpacingLevels) {
        flags.interstitialSpacingLevels = std::max(0, *interstitialSpacingLevels);
    }
}

void ServerAdsFlags::ApplyCurrencyReward(const Json* config) {
    // Clearing first makes every return below mean "no reward", so no amount survives from an
    // earlier configuration.
    ClearCurrencyReward();
    const Json* reward = AdsJsonRead::ObjectMember(config, "ads_reward");
    // reward is null when the key is absent or not an object; the lookup then gives null as well,
    // and one check covers both cases.
    const Json* amountValue = AdsJsonRead::Member(reward, "amount");
    if (amountValue == nullptr || !amountValue->is_string()) {
        return;
    }
    // The reward is written as a price: "<amount>:<currency>", currency "g" or "c".
    const std::string_view text = amountValue->get_ref<const std::string&>();
    const std::size_t colon = text.find(':');
    // Exactly one colon is required, so "5" and "5:g:2" are both refused.
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        return;
    }
    const std::optional<std::int32_t> amount = AsciiText::ParseInt32(AsciiText::Trim(text.substr(0, colon)));
    if (!amount || *amount <= 0) {
        return;
    }
    // Both halves are trimmed and case is ignored, so " 5 : G " means 5 gems. With any other
    // currency, as in "50:c", the gem amount stays at 0.
    const bool isGem = AsciiText::EqualsIgnoringCase(AsciiText::Trim(text.substr(colon + 1)), "g");
    FlagValues& flags = Flags();
    flags.genericRewardIsGem = isGem;
    if (isGem) {
        flags.rewardGemAmount = *amount;
    }
}

void ServerAdsFlags::ClearCurrencyReward() {
    Flags().rewardGemAmount = 0;
    Flags().genericRewardIsGem = false;
}

// Replaces the whole skin list on each call; ids from an earlier configuration are not merged in.
void ServerAdsFlags::ApplyAdSkinRewards(const Json* config) {
    FlagValues& flags = Flags();
    flags.adSkinIds.clear();
    flags.adSkinAdsRequired = DefaultAdSkinAdsRequired;
    const Json* skinRewards = AdsJsonRead::ObjectMember(config, "ads_skin_rewards");
    if (skinRewards == nullptr) {
        return;
    }
    // The list and the count are read independently: without a usable list there are no ids, yet
    // ads_required still applies.
    flags.adSkinIds = ReadSkinIds(skinRewards);
    const std::optional<std::int32_t> required = ReadIntegerOrWarn(skinRewards, "ads_required");
    // A count of 0 or less keeps the default of 5; there is no upper limit.
    if (required && *required >= 1) {
        flags.adSkinAdsRequired = *required;
    }
}

void ServerAdsFlags::ApplyMapAdPass(const Json* config) {
    FlagValues& flags = Flags();
    flags.mapAdPassEnabled = false;
    flags.mapAdPassSeconds = DefaultMapAdPassSeconds;
    const Json* mapPass = AdsJsonRead::ObjectMember(config, "ads_map_pass");
    if (mapPass == nullptr) {
        return;
    }
    // The switch and the length are independent, so a valid length is stored even while the pass
    // is off. A length of 0 or less keeps the default.
    flags.mapAdPassEnabled = ReadJsonBoolean(mapPass, "enabled").value_or(false);
    const std::optional<std::int32_t> seconds = ReadInteger(mapPass, "seconds");
    if (seconds && *seconds > 0) {
        flags.mapAdPassSeconds = *seconds;
    }
}

void ServerAdsFlags::ApplyMatchBonus(const Json* config) {
    FlagValues& flags = Flags();
    flags.matchBonusEnabled = false;
    flags.matchBonusMultiplier = DefaultMatchBonusMultiplier;
    flags.matchBonusReplayCoins = DefaultMatchBonusReplayCoins;
    flags.matchBonusCooldownExempt = true;
    const Json* bonus = AdsJsonRead::ObjectMember(config, "ads_match_bonus");
    if (bonus == nullptr) {
        return;
    }
    flags.matchBonusEnabled = ReadJsonBoolean(bonus, "enabled").value_or(false);
    // Falls back to true, unlike the switch above: a missing or non-boolean value leaves the bonus
    // exempt.
    flags.matchBonusCooldownExempt = ReadJsonBoolean(bonus, "cooldown_exempt").value_or(true);
    const std::optional<std::int32_t> multiplier = ReadInteger(bonus, "multiplier");
    // Values below 2 are ignored and values above 5 are cut: 1 leaves 2, 4 gives 4 and 9 gives 5.
    if (multiplier && *multiplier >= DefaultMatchBonusMultiplier) {
        flags.matchBonusMultiplier = std::min(*multiplier, MaxMatchBonusMultiplier);
    }
    const std::optional<std::int32_t> replayCoins = ReadInteger(bonus, "replay_coins");
    // Zero is accepted here, so the server can set replays to pay nothing. A value of -1 keeps the
    // default 20, and 900 becomes 500.
    if (replayCoins && *replayCoins >= 0) {
        flags.matchBonusReplayCoins = std::min(*replayCoins, MaxMatchBonusReplayCoins);
    }
}

void ServerAdsFlags::Reset() {
    // Assigning a whole new set also covers fields added later. It empties the skin list and
    // leaves the master switch unset instead of off.
    Flags() = FlagValues{};
}

}  // namespace Hobnook::Config
