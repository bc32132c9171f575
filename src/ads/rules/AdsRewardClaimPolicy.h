#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/rules/AdRewardFailKind.h"
#include "ads/rules/AdsJsonRead.h"
#include "ads/rules/AdsSkinRow.h"
#include "ads/rules/ClickRecoveryCapInfo.h"

namespace Hobnook::Config {

// How an ad-reward claim's reply is read and classified, and which toast its result earns.
// The backend client normalises every ad-reward reply through NormalizeClaimError; the ads
// manager's claim flow uses the rest. Replies may carry their fields at the top level, in a
// "body" object, or in a "body" holding JSON text. Pure; callable from any thread.
class AdsRewardClaimPolicy {
public:
    static constexpr std::string_view ConflictRetryMessage = "ad_reward_claim_conflict_retry";
    static constexpr std::string_view DailyLimitMessage = "daily_limit_reached";
    static constexpr std::string_view CooldownMessage = "cooldown_active";
    static constexpr std::string_view ClickRecoveryLimitMessage = "click_recovery_daily_limit_reached";

    // Toast texts, in English: the keys of the translation table.
    static constexpr std::string_view DailyLimitToastKey = "Daily ad reward limit reached.";
    static constexpr std::string_view ClaimFailedToastKey = "Failed to claim reward. Please try again.";
    static constexpr std::string_view CooldownToastKey = "Reward ad cooldown: ";
    static constexpr std::string_view ProgressToastKey = "Watch Ad";
    static constexpr std::string_view UnlockedToastKey = "Unlocked";

    // The toast shown is the translation of englishKey followed by suffix.
    struct SuccessToast {
        std::string englishKey;
        std::string suffix;
    };

    // A claim reply's match bonus; each amount 0 when absent, unreadable or not above 0.
    struct MatchBonus {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
    };

    // The claim's error code: the reply's "message" when it has one; else empty for an empty
    // errorMessage; else the first known code errorMessage contains, the click-recovery limit
    // tested before the daily limit it contains; else errorMessage itself.
    static std::string NormalizeClaimError(std::string_view errorMessage, const Json* jsonData);
    // "message" at the top of the reply, else in its "body" object, else in the JSON text held in
    // "body"; a "body" text that does not parse gives the conflict code when it mentions it.
    // Empty when none.
    static std::string ReadMessageField(const Json* jsonData);
    // Ordinal substring test.
    static bool ContainsToken(std::string_view haystack, std::string_view token);

    // A conflict is retried once, and nothing else is.
    static bool ShouldRetryClaim(std::string_view normalizedMessage, std::int32_t completedAttempts);
    static AdRewardFailKind ClassifyFail(std::string_view normalizedMessage);
    // For Cooldown the caller appends the remaining cooldown.
    static std::string_view FailToastKey(AdRewardFailKind kind);

    // "Unlocked!" for a granted skin; "Watch Ad 3/5" when the watched skin has a row; else no
    // toast. Coins and gems do not change the answer.
    static std::optional<SuccessToast> TryFormatSuccessToast(std::int32_t coins, std::int32_t gems,
                                                             std::string_view grantedSkin,
                                                             std::string_view watchedSkinId,
                                                             const std::vector<AdsSkinRow>& rows);
    // The first row for the skin (exact); none for an empty skin id.
    static std::optional<AdsSkinRow> TryFindRow(const std::vector<AdsSkinRow>& rows, std::string_view skinId);

    // A skin or map-pass claim never credits the wallet directly.
    static bool ShouldCreditWallet(std::string_view watchedSkinId, std::string_view watchedMapId);
    // payload "reward"."map_pass"."expires_at" in unix seconds; 0 when absent, unreadable or not above 0.
    static std::int64_t ParseMapPassExpiresAt(const Json* payload);
    // payload "reward"."match_bonus" {"coins", "gems"}.
    static MatchBonus ParseMatchBonus(const Json* payload);
    static std::int32_t ParseMatchBonusCoins(const Json* payload);
    static bool ShouldPresentUnlockOverlay(std::string_view grantedSkin);
    // payload "claim_replayed" is true: the backend answered a claim id it had settled before with
    // its stored first reply, whose wallet is the balance of that moment, not of now.
    static bool IsReplayedClaim(const Json* payload);

    // The rows an offer view binds: the latest snapshot when it has rows, else the rows bound
    // before (even empty), else none. Either input may be null.
    static std::vector<AdsSkinRow> ResolveBindRows(const std::vector<AdsSkinRow>* latestSnapshot,
                                                   const std::vector<AdsSkinRow>* staleBound);
    // The cap fields of a click-recovery limit refusal; none for any other reply.
    static std::optional<ClickRecoveryCapInfo> TryReadClickRecoveryCap(const Json* jsonData);
};

}  // namespace Hobnook::Config
