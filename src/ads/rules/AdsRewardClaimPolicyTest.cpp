/*
 * Pins down how a claim reply turns into an error code, a retry decision, a toast, wallet credit,
 * bonuses, ad-skin rows and a click-recovery cap. Replies are written as JSON text, parsed by
 * Reply and handed on through Ptr, so a missing reply reaches the policy as a null pointer. The
 * codes expected from NormalizeClaimError are the strings that ShouldRetryClaim and ClassifyFail
 * take, and the kind from ClassifyFail goes on to FailToastKey. The tests share no state, and each
 * table prints its case's name or input when a check fails.
 */
#include "ads/rules/AdsRewardClaimPolicy.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {
namespace {

using Rows = std::vector<AdsSkinRow>;

// A reply text parsed, or null for "no reply".
std::optional<Json> Reply(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    // Malformed text throws here, so a typo in a table ends the test with an exception and is not
    // mistaken for "no reply".
    return Json::parse(text);
}

// The pointer leads into the optional itself, so it is valid only while that optional lives; the
// loop below keeps the reply in a local across the call.
const Json* Ptr(const std::optional<Json>& value) {
    return value ? &*value : nullptr;
}

TEST(AdsRewardClaimPolicy, NormalizeClaimErrorPrefersTheReplyThenKnownCodesInOrder) {
    struct Case {
        const char* name;
        const char* errorMessage;
        // Null means no reply at all, which is not the same as a reply without a message.
        const char* reply;
        const char* code;
    };
    // "click_recovery_daily_limit_reached" contains "daily_limit_reached", so the longer code has
    // to be looked for first or its row would give the shorter one. The conflict row shows that
    // the order of the codes decides, not their place in the text: cooldown_active comes earlier
    // there and still loses. A body text that does not parse is searched only for the conflict
    // code; with another code in it, the error message stands.
    const Case cases[] = {
        {"reply message wins", "HTTP 429 daily_limit_reached", R"({"message": "cooldown_active"})", "cooldown_active"},
        {"no error, no message", "", R"({"ok": true})", ""},
        {"no error, no reply", "", nullptr, ""},
        {"click limit before daily limit", "refused: click_recovery_daily_limit_reached", nullptr,
         "click_recovery_daily_limit_reached"},
        {"daily limit", "refused: daily_limit_reached today", nullptr, "daily_limit_reached"},
        {"conflict first", "cooldown_active after ad_reward_claim_conflict_retry", nullptr,
         "ad_reward_claim_conflict_retry"},
        {"cooldown", "x cooldown_active y", R"({"message": ""})", "cooldown_active"},
        {"codes are case-sensitive", "COOLDOWN_ACTIVE", nullptr, "COOLDOWN_ACTIVE"},
        {"unknown text kept", "Network timeout", R"({"message": 5})", "Network timeout"},
        {"body object", "Server error", R"({"body": {"message": "daily_limit_reached"}})", "daily_limit_reached"},
        {"body text", "Server error", R"({"body": "{\"message\":\"cooldown_active\"}"})", "cooldown_active"},
        {"broken body text naming the conflict", "Server error",
         R"({"body": "{\"message\":\"ad_reward_claim_conflict_retry"})", "ad_reward_claim_conflict_retry"},
        {"broken body text naming another code", "Server error", R"({"body": "{\"message\":\"cooldown_active"})",
         "Server error"},
        {"body text that is not an object", "cooldown_active", R"({"body": "[\"daily_limit_reached\"]"})",
         "cooldown_active"},
        {"empty top message falls to body", "", R"({"message": "", "body": {"message": "cooldown_active"}})",
         "cooldown_active"},
        {"reply that is not an object", "daily_limit_reached", R"(["cooldown_active"])", "daily_limit_reached"},
    };
    for (const Case& c : cases) {
        const std::optional<Json> reply = Reply(c.reply);
        EXPECT_EQ(AdsRewardClaimPolicy::NormalizeClaimError(c.errorMessage, Ptr(reply)), c.code) << c.name;
    }
}

// The second argument is what ends the retries: the conflict code passes with 0 and fails with 1,
// so a claim that keeps conflicting is not repeated for ever.
TEST(AdsRewardClaimPolicy, AConflictIsRetriedOnce) {
    EXPECT_TRUE(AdsRewardClaimPolicy::ShouldRetryClaim("ad_reward_claim_conflict_retry", 0));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldRetryClaim("ad_reward_claim_conflict_retry", 1));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldRetryClaim("cooldown_active", 0));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldRetryClaim("", 0));
}

TEST(AdsRewardClaimPolicy, FailuresMapToKindsAndToasts) {
    struct Case {
        const char* code;
        AdRewardFailKind kind;
        // A string_view makes EXPECT_EQ compare the characters; two plain char pointers would be
        // compared by address.
        std::string_view toast;
    };
    // Both limit codes share one kind and so one toast. The conflict code is Generic here, which
    // is what a player sees once its retry is used up, and so are unknown and empty texts. The
    // cooldown toast ends in a colon and a space because it is only a lead-in.
    const Case cases[] = {
        {"daily_limit_reached", AdRewardFailKind::DailyLimit, "Daily ad reward limit reached."},
        {"click_recovery_daily_limit_reached", AdRewardFailKind::DailyLimit, "Daily ad reward limit reached."},
        {"cooldown_active", AdRewardFailKind::Cooldown, "Reward ad cooldown: "},
        {"ad_reward_claim_conflict_retry", AdRewardFailKind::Generic, "Failed to claim reward. Please try again."},
        {"Network timeout", AdRewardFailKind::Generic, "Failed to claim reward. Please try again."},
        {"", AdRewardFailKind::Generic, "Failed to claim reward. Please try again."},
    };
    for (const Case& c : cases) {
        const AdRewardFailKind kind = AdsRewardClaimPolicy::ClassifyFail(c.code);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(AdsRewardClaimPolicy::FailToastKey(kind), c.toast) << c.code;
    }
}

TEST(AdsRewardClaimPolicy, SuccessToastNamesTheUnlockOrTheProgress) {
    // duck.chef is listed twice, at 3/5 and 4/5, so that the suffix shows which row was picked.
    const Rows rows = {AdsSkinRow("duck.chef", 3, 5, false), AdsSkinRow("cat.default", 1, 4, false),
                       AdsSkinRow("duck.chef", 4, 5, false)};

    // A non-empty third argument gives the unlock toast although the rows still show duck.chef
    // unowned at 3/5.
    const auto unlocked = AdsRewardClaimPolicy::TryFormatSuccessToast(0, 0, "duck.chef", "duck.chef", rows);
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked->englishKey, "Unlocked");
    EXPECT_EQ(unlocked->suffix, "!");

    const auto progress = AdsRewardClaimPolicy::TryFormatSuccessToast(10, 2, "", "duck.chef", rows);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->englishKey, "Watch Ad");
    EXPECT_EQ(progress->suffix, " 3/5");  // the first row for the skin

    // Ids match by exact case, and neither an empty id nor an empty row list gives a toast, even
    // with 10 coins earned.
    EXPECT_FALSE(AdsRewardClaimPolicy::TryFormatSuccessToast(10, 0, "", "Duck.Chef", rows));
    EXPECT_FALSE(AdsRewardClaimPolicy::TryFormatSuccessToast(10, 0, "", "", rows));
    EXPECT_FALSE(AdsRewardClaimPolicy::TryFormatSuccessToast(10, 0, "", "duck.chef", {}));
}

// Either id being non-empty is enough to withhold the credit, while the unlock overlay depends on
// the skin id alone.
TEST(AdsRewardClaimPolicy, OnlyAPlainClaimCreditsTheWallet) {
    EXPECT_TRUE(AdsRewardClaimPolicy::ShouldCreditWallet("", ""));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldCreditWallet("duck.chef", ""));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldCreditWallet("", "map-12"));
    EXPECT_TRUE(AdsRewardClaimPolicy::ShouldPresentUnlockOverlay("duck.chef"));
    EXPECT_FALSE(AdsRewardClaimPolicy::ShouldPresentUnlockOverlay(""));
}

TEST(AdsRewardClaimPolicy, MapPassAndMatchBonusAreReadFromTheReward) {
    struct Case {
        const char* payload;
        // Needs 64 bits: 4102444800 in the table is above the 32-bit maximum of 2147483647.
        std::int64_t expiresAt;
        int bonusCoins;
        int bonusGems;
    };
    // Digits in quotes are read as numbers, so "15" gives 15. Negative, unreadable, missing or
    // wrongly typed values give 0, each field on its own.
    const Case cases[] = {
        {R"({"reward": {"map_pass": {"expires_at": 1893456000}, "match_bonus": {"coins": 40, "gems": 2}}})",
         1893456000, 40, 2},
        {R"({"reward": {"map_pass": {"expires_at": "4102444800"}, "match_bonus": {"coins": "15"}}})", 4102444800, 15, 0},
        {R"({"reward": {"map_pass": {"expires_at": 0}, "match_bonus": {"coins": -5, "gems": "lots"}}})", 0, 0, 0},
        {R"({"reward": {"map_pass": {"expires_at": "tomorrow"}, "match_bonus": 40}})", 0, 0, 0},
        {R"({"reward": {"map_pass": 1893456000}})", 0, 0, 0},
        {R"({"reward": "map_pass"})", 0, 0, 0},
        {R"({})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Json payload = Json::parse(c.payload);
        EXPECT_EQ(AdsRewardClaimPolicy::ParseMapPassExpiresAt(&payload), c.expiresAt) << c.payload;
        const AdsRewardClaimPolicy::MatchBonus bonus = AdsRewardClaimPolicy::ParseMatchBonus(&payload);
        EXPECT_EQ(bonus.coins, c.bonusCoins) << c.payload;
        EXPECT_EQ(bonus.gems, c.bonusGems) << c.payload;
        // The coins-only reader has to agree with ParseMatchBonus on every payload.
        EXPECT_EQ(AdsRewardClaimPolicy::ParseMatchBonusCoins(&payload), c.bonusCoins) << c.payload;
    }
    EXPECT_EQ(AdsRewardClaimPolicy::ParseMapPassExpiresAt(nullptr), 0);
}

// A null list and an empty one are treated alike: both give way to the second argument. The two
// filled lists name different skins, so equality tells which was chosen.
TEST(AdsRewardClaimPolicy, BoundRowsPreferTheLatestNonEmptySnapshot) {
    const Rows latest = {AdsSkinRow("duck.chef", 2, 5, false)};
    const Rows stale = {AdsSkinRow("cat.default", 1, 5, false)};
    const Rows empty;
    EXPECT_EQ(AdsRewardClaimPolicy::ResolveBindRows(&latest, &stale), latest);
    EXPECT_EQ(AdsRewardClaimPolicy::ResolveBindRows(&empty, &stale), stale);
    EXPECT_EQ(AdsRewardClaimPolicy::ResolveBindRows(nullptr, &stale), stale);
    EXPECT_EQ(AdsRewardClaimPolicy::ResolveBindRows(&empty, &empty), empty);
    EXPECT_EQ(AdsRewardClaimPolicy::ResolveBindRows(nullptr, nullptr), empty);
}

TEST(AdsRewardClaimPolicy, ClickRecoveryCapIsReadOnlyFromItsOwnRefusal) {
    struct Case {
        const char* name;
        const char* reply;
        std::optional<ClickRecoveryCapInfo> cap;
    };
    // A readable field survives a bad neighbour: -9 seconds and "three" become 0 while the limit
    // of 2 is kept, and a day that is not text becomes empty. The message must match exactly, so
    // one trailing space means no cap, whereas NormalizeClaimError finds codes inside longer text.
    const Case cases[] = {
        {"all fields",
         R"({"message": "click_recovery_daily_limit_reached", "retry_after_seconds": 3600,
             "today_click_recovery_count": 3, "click_recovery_daily_limit": 3, "claim_day_utc": "2026-12-28"})",
         ClickRecoveryCapInfo(3600, 3, 3, "2026-12-28")},
        {"in a body text",
         R"({"body": "{\"message\":\"click_recovery_daily_limit_reached\",\"retry_after_seconds\":\"60\"}"})",
         ClickRecoveryCapInfo(60, 0, 0, "")},
        {"negative and unreadable counts",
         R"({"message": "click_recovery_daily_limit_reached", "retry_after_seconds": -9,
             "today_click_recovery_count": "three", "click_recovery_daily_limit": 2, "claim_day_utc": 7})",
         ClickRecoveryCapInfo(0, 0, 2, "")},
        {"another refusal", R"({"message": "daily_limit_reached", "retry_after_seconds": 60})", std::nullopt},
        {"a near miss", R"({"message": "click_recovery_daily_limit_reached "})", std::nullopt},
        {"not an object", R"("click_recovery_daily_limit_reached")", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        // Comparing optionals keeps "no cap" apart from a cap whose fields are all zero.
        EXPECT_EQ(AdsRewardClaimPolicy::TryReadClickRecoveryCap(&reply), c.cap) << c.name;
    }
    EXPECT_EQ(AdsRewardClaimPolicy::TryReadClickRecoveryCap(nullptr), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Config
