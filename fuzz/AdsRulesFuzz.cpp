// The server configuration and the ad-reward and level-score replies come from the network.
// The input is read as one JSON value (or, when it is not JSON, as an error text and as a
// "body" text). The ads flags must end consistent whatever the configuration holds, and the
// same configuration applied twice gives the same flags; the reply readers must never throw,
// and what they return keeps its promises: normalised codes come from the reply or the error
// text, rows stay within range, amounts are never negative, and a reward that could not be
// read credits nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "ads/rules/AdsJsonRead.h"
#include "ads/rules/AdsRewardClaimPolicy.h"
#include "ads/rules/AdsSkinOfferPolicy.h"
#include "ads/rules/MatchBonusOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Config::AdsJsonRead;
using Hobnook::Config::AdsRewardClaimPolicy;
using Hobnook::Config::AdsSkinOfferPolicy;
using Hobnook::Config::AdsSkinRow;
using Hobnook::Config::Json;
using Hobnook::Config::LevelSubmitOutcome;
using Hobnook::Config::MatchBonusOfferPolicy;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Fuzz::Check;

// CheckInput puts the whole input under each of these keys, so an input of any shape reaches the
// reader of each key without having to spell the key itself.
constexpr const char* ConfigKeys[] = {
    "adsv2", "ads_rewarded_cooldown_seconds", "ads_interstitial_spacing_levels", "ads_reward",
    "ads_skin_rewards", "ads_map_pass", "ads_match_bonus",
};

// CheckNormalizedError accepts a code that differs from the error text only if it is listed here,
// so a further code that NormalizeClaimError picks out of a longer text has to be added.
constexpr std::string_view KnownCodes[] = {
    "ad_reward_claim_conflict_retry", "click_recovery_daily_limit_reached", "daily_limit_reached", "cooldown_active",
};

// A flag takes part in the twice-applied comparison only if it is both a member here and read in
// TakeFlags. The skin ids compare in order, so a reordered list counts as a change.
struct FlagsSnapshot {
    std::optional<bool> adsEnabled;
    std::int32_t cooldown, spacing, gems, required, mapSeconds, multiplier, replayCoins;
    bool isGem, mapEnabled, bonusEnabled, exempt;
    std::vector<std::string> skins;

    bool operator==(const FlagsSnapshot& other) const = default;
};

// The values fill FlagsSnapshot by position. Two getters of the same type listed in the wrong
// order would still compile, and the range checks would then test the wrong flag.
FlagsSnapshot TakeFlags() {
    return {ServerAdsFlags::AdsEnabled(),
            ServerAdsFlags::RewardedCooldownSeconds(),
            ServerAdsFlags::InterstitialSpacingLevels(),
            ServerAdsFlags::RewardGemAmount(),
            ServerAdsFlags::AdSkinAdsRequired(),
            ServerAdsFlags::MapAdPassSeconds(),
            ServerAdsFlags::MatchBonusMultiplier(),
            ServerAdsFlags::MatchBonusReplayCoins(),
            ServerAdsFlags::GenericRewardIsGem(),
            ServerAdsFlags::MapAdPassEnabled(),
            ServerAdsFlags::MatchBonusEnabled(),
            ServerAdsFlags::MatchBonusCooldownExempt(),
            ServerAdsFlags::AdSkinIds()};
}

// A null config, which stands for input that is not JSON, must also leave every flag in range and
// the ads switch set.
void CheckFlagsAfterApplying(const Json* config) {
    ServerAdsFlags::ApplyFromConfig(config);
    const FlagsSnapshot flags = TakeFlags();
    Check(flags.adsEnabled.has_value(), "an applied configuration always sets the ads switch");
    Check(flags.cooldown >= 0 && flags.spacing >= 0, "pacing is never negative");
    // Both directions are required: 5 gems with isGem false fails, and so does 0 gems with isGem
    // true.
    Check(flags.isGem == (flags.gems > 0) && flags.gems >= 0, "a generic reward is a positive gem amount or none");
    Check(flags.required >= 1, "an ad skin needs at least one ad");
    Check(flags.mapSeconds > 0, "the map pass lasts a positive time");
    Check(flags.multiplier >= 2 && flags.multiplier <= 5, "the bonus multiplier stays within 2 to 5");
    Check(flags.replayCoins >= 0 && flags.replayCoins <= 500, "the replay coins stay within 0 to 500");
    for (const std::string& skin : flags.skins) {
        // The empty id needs its own test, because trimming it gives the same empty text and the
        // comparison alone would pass.
        Check(!skin.empty() && Platform::Engine::AsciiText::Trim(skin) == skin, "ad skin ids are trimmed and not blank");
    }
    // The second call runs on top of what the first left in the static flags, so a reader that
    // appended skin ids instead of replacing them would show up here.
    ServerAdsFlags::ApplyFromConfig(config);
    Check(TakeFlags() == flags, "applying the same configuration twice changes nothing");
}

void CheckRows(const std::vector<AdsSkinRow>& rows) {
    for (const AdsSkinRow& row : rows) {
        Check(!row.Id().empty(), "a row names its skin");
        Check(row.Required() >= 1, "a row needs at least one ad");
        Check(row.Progress() >= 0 && row.Progress() <= row.Required(), "a row's progress stays within its range");
        // With 3 ads required, progress may be 0 to 3, but an owned row must show 3.
        Check(!row.Owned() || row.Progress() == row.Required(), "an owned row shows full progress");
    }
}

void CheckClaimReward(const Json* reply) {
    const AdsSkinOfferPolicy::ClaimReward reward = AdsSkinOfferPolicy::ParseClaimReward(reply);
    if (!reward.Ok()) {
        Check(reward.coins == 0 && reward.gems == 0 && reward.skin.empty() && reward.rows.empty(),
              "a reward that could not be read credits nothing");
    }
    CheckRows(reward.rows);

    const std::optional<Json> payload = AdsSkinOfferPolicy::ResolveClaimPayload(reply);
    // A null pointer, or a reply that is an array, number, text or JSON null, must give no
    // payload.
    Check(payload.has_value() == (reply != nullptr && reply->is_object()), "an object reply has a payload");
    Check(!payload || payload->is_object(), "a payload is an object");
    // This points into the payload held above and is null when there is none, so the readers below
    // are also run without fields.
    const Json* fields = payload ? &*payload : nullptr;
    Check(AdsRewardClaimPolicy::ParseMapPassExpiresAt(fields) >= 0, "a map pass end is never negative");
    const AdsRewardClaimPolicy::MatchBonus bonus = AdsRewardClaimPolicy::ParseMatchBonus(fields);
    Check(bonus.coins >= 0 && bonus.gems >= 0, "a claimed match bonus is never negative");
    CheckRows(AdsSkinOfferPolicy::ParseSnapshot(AdsJsonRead::Member(fields, "ads_skins")).rows);

    if (const auto cap = AdsRewardClaimPolicy::TryReadClickRecoveryCap(reply)) {
        Check(cap->RetryAfterSeconds() >= 0 && cap->Count() >= 0 && cap->Limit() >= 0, "cap counts are never negative");
    }
}

void CheckNormalizedError(std::string_view errorText, const Json* reply) {
    const std::string fromReply = AdsRewardClaimPolicy::ReadMessageField(reply);
    const std::string code = AdsRewardClaimPolicy::NormalizeClaimError(errorText, reply);
    if (!fromReply.empty()) {
        // Once the reply carries a code, the error text no longer matters, so the checks below
        // apply only to a reply without one.
        Check(code == fromReply, "the reply's own code wins");
        return;
    }
    if (code == errorText) {
        return;
    }
    bool known = false;
    for (const std::string_view candidate : KnownCodes) {
        // "x cooldown_active" may become "cooldown_active", but a known code absent from the text
        // fails. A text with "click_recovery_daily_limit_reached" also contains
        // "daily_limit_reached", so either result passes.
        known = known || (code == candidate && errorText.find(candidate) != std::string_view::npos);
    }
    Check(known, "a normalised code is the error text or a known code it contains");
}

void CheckAddScore(const Json* reply) {
    // Level and stars are given different values so that swapping them would be noticed.
    const LevelSubmitOutcome outcome = MatchBonusOfferPolicy::ReadAddScoreResponse(reply, 4, 2);
    Check(outcome.Level() == 4 && outcome.Stars() == 2, "the level and stars are kept");
    Check(outcome.CoinsRewarded() >= 0 && outcome.MatchBonusCoins() >= 0 && outcome.MatchBonusGems() >= 0,
          "submit amounts are never negative");
    Check(!outcome.BonusIsGems() || outcome.MatchBonusCoins() == 0, "a bonus in gems pays no coins");
    Check(MatchBonusOfferPolicy::QuotedAmount(outcome) >= 0, "a quote is never negative");
}

void CheckInput(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which becomes a null
    // reply. The text "null" does parse, so it gives a non-null pointer to a JSON null.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    const Json* reply = parsed.is_discarded() ? nullptr : &parsed;

    CheckFlagsAfterApplying(reply);
    Json everyKey = Json::object();
    for (const char* key : ConfigKeys) {
        everyKey[key] = reply != nullptr ? parsed : Json(std::string(text));
    }
    CheckFlagsAfterApplying(&everyKey);

    Json bodyText = Json::object();
    bodyText["body"] = std::string(text);
    // The cast gives both list elements the same pointer type, without which the list's type could
    // not be deduced.
    for (const Json* candidate : {reply, static_cast<const Json*>(&bodyText)}) {
        CheckClaimReward(candidate);
        CheckNormalizedError(text, candidate);
        // An empty error text contains no known code, so here the result must be the reply's own
        // code or empty.
        CheckNormalizedError("", candidate);
        CheckAddScore(candidate);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs once, on the first input, so later inputs do not set quiet mode
    // again.
    static const bool quiet = [] {
        Platform::Engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckInput(text);
    } catch (...) {
        Hobnook::Fuzz::Fail("an ads rule threw");
    }
    // The flags are static and outlive this call; without the reset, a result could depend on
    // earlier inputs and not be reproducible from one input alone.
    ServerAdsFlags::Reset();
    return 0;
}
