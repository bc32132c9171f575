/*
 * Reads an ad-reward claim's reply and turns it into an error code, a failure kind, a toast or the
 * granted amounts. On failure, NormalizeClaimError must run first, because ShouldRetryClaim and
 * ClassifyFail compare whole codes and would miss one buried in a longer text; the kind then picks
 * the toast key. On success, the Parse methods and IsReplayedClaim read the payload, and
 * TryFormatSuccessToast works from the skin rows. Absent or unusable JSON members become zero,
 * empty or none, so callers need no separate error path for them.
 */
#include "ads/rules/AdsRewardClaimPolicy.h"

#include <nlohmann/json.hpp>

#include "ads/rules/AdsSkinOfferPolicy.h"

namespace Hobnook::Config {

namespace {

// Tested in this order: the click-recovery limit contains the daily limit and must win.
constexpr std::string_view KnownErrorCodes[] = {
    AdsRewardClaimPolicy::ConflictRetryMessage,
    AdsRewardClaimPolicy::ClickRecoveryLimitMessage,
    AdsRewardClaimPolicy::DailyLimitMessage,
    AdsRewardClaimPolicy::CooldownMessage,
};

// A member read as an integer; 0 when absent, unreadable or not above 0.
std::int32_t PositiveIntegerOrZero(const Json* object, std::string_view key) {
    const Json* value = AdsJsonRead::Member(object, key);
    if (value == nullptr) {
        return 0;
    }
    const std::optional<std::int32_t> number = AdsJsonRead::ToInt32(*value);
    // Negative amounts are cut to 0 here, so a match bonus can never take coins or gems away.
    return number && *number > 0 ? *number : 0;
}

// A member read as an integer; 0 when absent or unreadable.
std::int32_t IntegerOrZero(const Json* object, std::string_view key) {
    const Json* value = AdsJsonRead::Member(object, key);
    return value == nullptr ? 0 : AdsJsonRead::ToInt32(*value).value_or(0);
}

}  // namespace

std::string AdsRewardClaimPolicy::NormalizeClaimError(std::string_view errorMessage, const Json* jsonData) {
    // The reply outranks the transport's error text, and its message is returned as it stands,
    // even when it is none of the known codes.
    std::string fromReply = ReadMessageField(jsonData);
    if (!fromReply.empty()) {
        return fromReply;
    }
    if (errorMessage.empty()) {
        return "";
    }
    // Picks a code out of surrounding text: "request failed: cooldown_active" becomes
    // "cooldown_active", which ClassifyFail can then match exactly.
    for (const std::string_view code : KnownErrorCodes) {
        if (ContainsToken(errorMessage, code)) {
            return std::string(code);
        }
    }
    return std::string(errorMessage);
}

std::string AdsRewardClaimPolicy::ReadMessageField(const Json* jsonData) {
    if (jsonData == nullptr || !jsonData->is_object()) {
        return "";
    }
    // An empty top-level message counts as none, so the search goes on into "body".
    std::string message = AdsJsonRead::StringMember(jsonData, "message");
    if (!message.empty()) {
        return message;
    }
    const Json* body = AdsJsonRead::Member(jsonData, "body");
    if (body == nullptr) {
        return "";
    }
    if (body->is_object()) {
        return AdsJsonRead::StringMember(body, "message");
    }
    if (!body->is_string()) {
        return "";
    }
    const std::string& bodyText = body->get_ref<const std::string&>();
    // With exceptions turned off, text that is not valid JSON gives a discarded value instead of
    // throwing, and the branch below handles it.
    const Json parsed = Json::parse(bodyText, nullptr, false);
    if (parsed.is_discarded()) {
        // A body cut short still says when the server asked for a retry.
        return ContainsToken(bodyText, ConflictRetryMessage) ? std::string(ConflictRetryMessage) : "";
    }
    return AdsJsonRead::StringMember(&parsed, "message");
}

bool AdsRewardClaimPolicy::ContainsToken(std::string_view haystack, std::string_view token) {
    return haystack.find(token) != std::string_view::npos;
}

bool AdsRewardClaimPolicy::ShouldRetryClaim(std::string_view normalizedMessage,
                                            std::int32_t completedAttempts) {
    // A conflict with 0 completed attempts gives true, with 1 false. The caller must raise the
    // count between tries, or a lasting conflict would be retried without end.
    return completedAttempts == 0 && normalizedMessage == ConflictRetryMessage;
}

AdRewardFailKind AdsRewardClaimPolicy::ClassifyFail(std::string_view normalizedMessage) {
    // Both limits share one kind, so the player sees the same toast; TryReadClickRecoveryCap is
    // what tells them apart.
    if (normalizedMessage == DailyLimitMessage || normalizedMessage == ClickRecoveryLimitMessage) {
        return AdRewardFailKind::DailyLimit;
    }
    if (normalizedMessage == CooldownMessage) {
        return AdRewardFailKind::Cooldown;
    }
    return AdRewardFailKind::Generic;
}

std::string_view AdsRewardClaimPolicy::FailToastKey(AdRewardFailKind kind) {
    switch (kind) {
        case AdRewardFailKind::DailyLimit:
            return DailyLimitToastKey;
        case AdRewardFailKind::Cooldown:
            return CooldownToastKey;
        case AdRewardFailKind::Generic:
            break;
    }
    // Generic leaves the switch and ends here, as would a value outside the listed kinds, so there
    // is always a text to show.
    return ClaimFailedToastKey;
}

std::optional<AdsRewardClaimPolicy::SuccessToast> AdsRewardClaimPolicy::TryFormatSuccessToast(
    std::int32_t /*coins*/, std::int32_t /*gems*/, std::string_view grantedSkin,
    std::string_view watchedSkinId, const std::vector<AdsSkinRow>& rows) {
    // Tested before the rows, so a skin unlocked by this claim gets "Unlocked!" even when it still
    // has a progress row.
    if (!grantedSkin.empty()) {
        return SuccessToast{std::string(UnlockedToastKey), "!"};
    }
    const std::optional<AdsSkinRow> row = TryFindRow(rows, watchedSkinId);
    if (!row) {
        return std::nullopt;
    }
    // The suffix starts with a space because it is joined directly to the translated key: progress
    // 3 of 5 gives " 3/5". The numbers are the row's own, so they are only as fresh as the rows
    // passed in.
    return SuccessToast{std::string(ProgressToastKey),
                        " " + std::to_string(row->Progress()) + "/" + std::to_string(row->Required())};
}

std::optional<AdsSkinRow> AdsRewardClaimPolicy::TryFindRow(const std::vector<AdsSkinRow>& rows,
                                                           std::string_view skinId) {
    // Without this test an empty id would match a row whose own id is empty.
    if (skinId.empty()) {
        return std::nullopt;
    }
    for (const AdsSkinRow& row : rows) {
        if (row.Id() == skinId) {
            return row;
        }
    }
    return std::nullopt;
}

bool AdsRewardClaimPolicy::ShouldCreditWallet(std::string_view watchedSkinId, std::string_view watchedMapId) {
    return watchedSkinId.empty() && watchedMapId.empty();
}

std::int64_t AdsRewardClaimPolicy::ParseMapPassExpiresAt(const Json* payload) {
    // Only the last pointer is tested, so the chain relies on the readers accepting the null that
    // an absent outer object gives.
    const Json* reward = AdsJsonRead::ObjectMember(payload, "reward");
    const Json* mapPass = AdsJsonRead::ObjectMember(reward, "map_pass");
    const Json* expiresAt = AdsJsonRead::Member(mapPass, "expires_at");
    if (expiresAt == nullptr) {
        return 0;
    }
    // Read as 64 bits because unix seconds above 2147483647 do not fit the 32-bit reader.
    const std::optional<std::int64_t> seconds = AdsJsonRead::ToInt64(*expiresAt);
    return seconds && *seconds > 0 ? *seconds : 0;
}

AdsRewardClaimPolicy::MatchBonus AdsRewardClaimPolicy::ParseMatchBonus(const Json* payload) {
    const Json* reward = AdsJsonRead::ObjectMember(payload, "reward");
    const Json* bonus = AdsJsonRead::ObjectMember(reward, "match_bonus");
    if (bonus == nullptr) {
        return {};
    }
    // The two amounts are read independently: coins of 50 with unreadable gems still gives 50 and
    // 0.
    return {PositiveIntegerOrZero(bonus, "coins"), PositiveIntegerOrZero(bonus, "gems")};
}

std::int32_t AdsRewardClaimPolicy::ParseMatchBonusCoins(const Json* payload) {
    return ParseMatchBonus(payload).coins;
}

bool AdsRewardClaimPolicy::ShouldPresentUnlockOverlay(std::string_view grantedSkin) {
    return !grantedSkin.empty();
}

bool AdsRewardClaimPolicy::IsReplayedClaim(const Json* payload) {
    if (payload == nullptr || !payload->is_object()) {
        return false;
    }
    const auto found = payload->find("claim_replayed");
    // The type is tested before get<bool>, which throws on other types. The number 1 or the string
    // "true" therefore counts as not replayed.
    return found != payload->end() && found->is_boolean() && found->get<bool>();
}

std::vector<AdsSkinRow> AdsRewardClaimPolicy::ResolveBindRows(const std::vector<AdsSkinRow>* latestSnapshot,
                                                              const std::vector<AdsSkinRow>* staleBound) {
    // An empty snapshot is treated like a missing one, so rows already on view are not wiped by
    // it. The result is a copy, independent of both inputs.
    if (latestSnapshot != nullptr && !latestSnapshot->empty()) {
        return *latestSnapshot;
    }
    if (staleBound != nullptr) {
        return *staleBound;
    }
    return {};
}

std::optional<ClickRecoveryCapInfo> AdsRewardClaimPolicy::TryReadClickRecoveryCap(const Json* jsonData) {
    if (jsonData == nullptr || !jsonData->is_object()) {
        return std::nullopt;
    }
    const std::optional<Json> payload = AdsSkinOfferPolicy::ResolveClaimPayload(jsonData);
    // Points into the local payload, which must therefore stay alive until the last field has been
    // read.
    const Json* fields = payload ? &*payload : nullptr;
    // The whole message must equal the code, since a plain daily limit carries no click-recovery
    // cap.
    if (AdsJsonRead::StringMember(fields, "message") != ClickRecoveryLimitMessage) {
        return std::nullopt;
    }
    // Unlike the match bonus, these numbers keep a negative value; only absent or unreadable ones
    // become 0.
    return ClickRecoveryCapInfo(IntegerOrZero(fields, "retry_after_seconds"),
                                IntegerOrZero(fields, "today_click_recovery_count"),
                                IntegerOrZero(fields, "click_recovery_daily_limit"),
                                AdsJsonRead::StringMember(fields, "claim_day_utc"));
}

}  // namespace Hobnook::Config
