/*
 * Checks the ad-skin rules from finding a reply's payload to reading its reward, with the catalog,
 * menu and tile rules in between. JSON cases are written as text and parsed inside the loops, and
 * expected rows are built with the same AdsSkinRow constructor that ParseSnapshot uses, so one
 * test first pins down how that constructor corrects its input. The reading tests come in pairs:
 * one for input that is accepted, skipped or defaulted, and one for values that must end the read
 * with an error and nothing kept. The tests share no state and can run in any order.
 */
#include "ads/rules/AdsSkinOfferPolicy.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {
namespace {

using Platform::Engine::Vector2;
using Rows = std::vector<AdsSkinRow>;
using Strings = std::vector<std::string>;

TEST(AdsSkinOfferPolicy, ClaimPayloadIsFoundAtTheTopInTheBodyOrInTheBodyText) {
    struct Case {
        const char* name;
        const char* reply;
        const char* payload;
    };
    // In the first row both levels hold a reward, and the top one with 5 coins wins over the 9 in
    // the body. A body that is broken text, an array in text, empty or a number is not followed,
    // and the expected payload is then the whole reply, body included.
    const Case cases[] = {
        {"fields at the top", R"({"reward": {"coins": 5}, "body": {"reward": {"coins": 9}}})",
         R"({"reward": {"coins": 5}, "body": {"reward": {"coins": 9}}})"},
        {"limits alone mark the top", R"({"limits": {}, "body": {"x": 1}})", R"({"limits": {}, "body": {"x": 1}})"},
        {"body object", R"({"statusCode": 200, "body": {"ads_skins": []}})", R"({"ads_skins": []})"},
        {"body text", R"({"statusCode": 200, "body": "{\"reward\":{\"gems\":3}}"})", R"({"reward": {"gems": 3}})"},
        {"body text that does not parse", R"({"body": "{\"reward\":"})", R"({"body": "{\"reward\":"})"},
        {"body text that is an array", R"({"body": "[1, 2]"})", R"({"body": "[1, 2]"})"},
        {"empty body text", R"({"body": ""})", R"({"body": ""})"},
        {"body of another kind", R"({"body": 12})", R"({"body": 12})"},
        {"no body", R"({"message": "cooldown_active"})", R"({"message": "cooldown_active"})"},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const std::optional<Json> payload = AdsSkinOfferPolicy::ResolveClaimPayload(&reply);
        // Ends the test at the first missing payload, since the next line dereferences it.
        ASSERT_TRUE(payload) << c.name;
        // Both sides are parsed values, so spacing in the table's text does not matter.
        EXPECT_EQ(*payload, Json::parse(c.payload)) << c.name;
    }
    EXPECT_FALSE(AdsSkinOfferPolicy::ResolveClaimPayload(nullptr));
    // An array is valid JSON but has no members to read, so it gives no payload, just as null
    // does.
    const Json array = Json::parse("[]");
    EXPECT_FALSE(AdsSkinOfferPolicy::ResolveClaimPayload(&array));
}

TEST(AdsSkinOfferPolicy, DefaultSkinsStandInWhileTheServerNamesNone) {
    // The extra parentheses are needed: a comma inside braces alone would split the macro's
    // arguments.
    EXPECT_EQ(AdsSkinOfferPolicy::ResolveCatalog({}), (Strings{"duck.chef", "cat.default"}));
    EXPECT_EQ(AdsSkinOfferPolicy::ResolveCatalog({"bear.pirate"}), Strings{"bear.pirate"});

    struct Case {
        const char* skin;
        Strings server;
        bool isAdSkin;
    };
    // A list from the server replaces the defaults and does not add to them, so duck.chef stops
    // being an ad skin once only bear.pirate is named.
    const Case cases[] = {
        {"duck.chef", {}, true},
        {"cat.default", {}, true},
        {"Duck.Chef", {}, false},
        {"", {}, false},
        {"duck.chef", {"bear.pirate"}, false},
        {"bear.pirate", {"bear.pirate"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsSkinOfferPolicy::IsAdSkin(c.skin, c.server), c.isAdSkin) << c.skin;
    }
}

TEST(AdsSkinOfferPolicy, RowsStayConsistentWhateverTheServerSent) {
    struct Case {
        int progress;
        int required;
        bool owned;
        int wantProgress;
        int wantRequired;
    };
    // The required count is settled first and the progress is then held between 0 and that count:
    // 9 of 0 becomes 9 of 5 and then 5 of 5. Owned overrides the sent progress, so 1 of 3 becomes
    // 3 of 3.
    const Case cases[] = {
        {9, 0, false, 5, 5},  // too few required: 5, progress clamped to it
        {1, 3, true, 3, 3},   // owned: full
        {-2, 4, false, 0, 4},
        {2, 4, false, 2, 4},
        {7, 4, false, 4, 4},
        {0, -1, true, 5, 5},
    };
    for (const Case& c : cases) {
        const AdsSkinRow row("duck.chef", c.progress, c.required, c.owned);
        EXPECT_EQ(row.Progress(), c.wantProgress) << c.progress << "/" << c.required << " owned " << c.owned;
        EXPECT_EQ(row.Required(), c.wantRequired) << c.progress << "/" << c.required << " owned " << c.owned;
    }
}

TEST(AdsSkinOfferPolicy, MainMenuPresentation) {
    const Rows none;
    // One unowned row is enough to keep the offer visible, even beside an owned one.
    const Rows oneLeft = {AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 1, 5, false)};
    const Rows allOwned = {AdsSkinRow("duck.chef", 5, 5, true), AdsSkinRow("cat.default", 5, 5, true)};
    struct Case {
        const char* name;
        bool adsEnabled;
        // Points at the lists above, which must outlive the table.
        const Rows* rows;
        int cleared;
        AdSkinOfferPresentation presentation;
        float alpha;
    };
    // One and two cleared levels sit on either side of the unlock limit. The ads-off row has
    // enough levels and an unowned skin, so only the switch can hide it; the last row has no level
    // cleared and still expects Hidden, which shows that visibility is decided before the lock.
    const Case cases[] = {
        {"ads off", false, &oneLeft, 5, AdSkinOfferPresentation::Hidden, 1.0f},
        {"no rows yet, one level", true, &none, 1, AdSkinOfferPresentation::Locked, 0.55f},
        {"no rows yet, two levels", true, &none, 2, AdSkinOfferPresentation::Ready, 1.0f},
        {"one skin left", true, &oneLeft, 3, AdSkinOfferPresentation::Ready, 1.0f},
        {"every skin owned", true, &allOwned, 9, AdSkinOfferPresentation::Hidden, 1.0f},
        {"every skin owned, locked anyway", true, &allOwned, 0, AdSkinOfferPresentation::Hidden, 1.0f},
    };
    for (const Case& c : cases) {
        const AdSkinOfferPresentation presentation =
            AdsSkinOfferPolicy::ResolveMainMenuPresentation(c.adsEnabled, {}, *c.rows, c.cleared);
        EXPECT_EQ(presentation, c.presentation) << c.name;
        EXPECT_FLOAT_EQ(AdsSkinOfferPolicy::ResolveOuterAlpha(presentation), c.alpha) << c.name;
        const bool visible = AdsSkinOfferPolicy::IsMainMenuOfferVisible(c.adsEnabled, {}, *c.rows);
        // Ties the two methods together: the offer is visible exactly when its presentation is not
        // Hidden.
        EXPECT_EQ(visible, c.presentation != AdSkinOfferPresentation::Hidden) << c.name;
    }
    EXPECT_TRUE(AdsSkinOfferPolicy::ShouldCloseClaimModal(false, false));
    EXPECT_FALSE(AdsSkinOfferPolicy::ShouldCloseClaimModal(false, true));
    EXPECT_FALSE(AdsSkinOfferPolicy::ShouldCloseClaimModal(true, false));
    // Only an ad skin that is not yet owned is earned by watching; owning it, or its not being an
    // ad skin, turns this off.
    EXPECT_TRUE(AdsSkinOfferPolicy::ShouldWatchAdsInsteadOfBuy(true, false));
    EXPECT_FALSE(AdsSkinOfferPolicy::ShouldWatchAdsInsteadOfBuy(true, true));
    EXPECT_FALSE(AdsSkinOfferPolicy::ShouldWatchAdsInsteadOfBuy(false, false));
    // After the passing call, each of the three conditions is broken in turn: the amount, the gem
    // flag and the ads switch.
    EXPECT_TRUE(AdsSkinOfferPolicy::IsGenericGemOfferVisible(true, true, 5));
    EXPECT_FALSE(AdsSkinOfferPolicy::IsGenericGemOfferVisible(true, true, 0));
    EXPECT_FALSE(AdsSkinOfferPolicy::IsGenericGemOfferVisible(true, false, 5));
    EXPECT_FALSE(AdsSkinOfferPolicy::IsGenericGemOfferVisible(false, true, 5));
}

TEST(AdsSkinOfferPolicy, TilesShrinkUniformlyAndNeverGrow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int count;
        Vector2 row;
        float gap;
        Vector2 authored;
        Vector2 size;
    };
    // In "width limits", three gaps of 20 leave 440 of 500, or 110 for each of the four tiles.
    // That is 0.55 of the authored 200, so the height shrinks from 100 to 55 although the row has
    // room for it. With room to spare the share is 990 wide and is capped at 200. In the last four
    // rows no size can be worked out, so the authored one comes back.
    const Case cases[] = {
        {"five in 900 x 150", 5, {900, 150}, 20, {200, 200}, {150, 150}},
        {"width limits", 4, {500, 400}, 20, {200, 100}, {110, 55}},
        {"room to spare", 2, {2000, 1000}, 20, {200, 200}, {200, 200}},
        {"no tiles", 0, {900, 150}, 20, {200, 200}, {200, 200}},
        {"gaps fill the row", 5, {80, 150}, 20, {200, 200}, {200, 200}},
        {"zero row", 3, {0, 150}, 20, {200, 200}, {200, 200}},
        {"not a number", 3, {nan, 150}, 20, {200, 200}, {200, 200}},
    };
    for (const Case& c : cases) {
        const Vector2 size = AdsSkinOfferPolicy::ResolveTileSize(c.count, c.row, c.gap, c.authored);
        // The size is scaled in double and narrowed to float, so it is compared with a small
        // tolerance.
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.name;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.name;
    }
}

TEST(AdsSkinOfferPolicy, SnapshotRowsAreReadInOrderWithDefaults) {
    // The second entry sends "9" of 0, which is read as a number and corrected to 5 of 5. The next
    // four have no usable id and are skipped without an error. The later bear.pirate object has
    // "true" as text, which counts as owned and lifts its progress from 1 to 3.
    const Json skins = Json::parse(R"([
        {"id": "duck.chef", "progress": 2, "required": 5, "owned": false},
        {"id": "cat.default", "progress": "9", "required": 0},
        {"id": "", "progress": 1},
        {"progress": 1},
        {"id": 7},
        "bear.pirate",
        {"id": "bear.pirate", "owned": "true", "progress": 1, "required": 3},
        {"id": "fox.chef"}
    ])");
    const AdsSkinOfferPolicy::SnapshotRead read = AdsSkinOfferPolicy::ParseSnapshot(&skins);
    EXPECT_TRUE(read.Ok()) << read.error;
    const Rows expected = {AdsSkinRow("duck.chef", 2, 5, false), AdsSkinRow("cat.default", 5, 5, false),
                           AdsSkinRow("bear.pirate", 3, 3, true), AdsSkinRow("fox.chef", 0, 5, false)};
    EXPECT_EQ(read.rows, expected);

    // Values that are not arrays count as "no rows", the same as an empty array, and do not make
    // the read fail.
    for (const char* notRows : {"null", "{}", "[]", "\"duck.chef\""}) {
        const Json value = Json::parse(notRows);
        const AdsSkinOfferPolicy::SnapshotRead empty = AdsSkinOfferPolicy::ParseSnapshot(&value);
        EXPECT_TRUE(empty.Ok() && empty.rows.empty()) << notRows;
    }
    EXPECT_TRUE(AdsSkinOfferPolicy::ParseSnapshot(nullptr).rows.empty());
}

// A malformed number from the server used to escape the claim flow and leave the ad's caller
// waiting for ever; the read now ends with a reason the flow can settle the claim on.
TEST(AdsSkinOfferPolicy, AnUnreadableRowValueEndsTheReadWithAReason) {
    struct Case {
        const char* skins;
        // Includes the quotes, so it matches the key as the error message quotes it.
        const char* field;
    };
    // The first case has a good row before the bad one, and the rows must still come back empty.
    // The last shows that a number too large for 32 bits is refused and not clamped.
    const Case cases[] = {
        {R"([{"id": "duck.chef", "progress": 1}, {"id": "cat.default", "progress": "two"}])", "\"progress\""},
        {R"([{"id": "duck.chef", "required": [5]}])", "\"required\""},
        {R"([{"id": "duck.chef", "owned": "yes"}])", "\"owned\""},
        {R"([{"id": "duck.chef", "progress": 1e20}])", "\"progress\""},
    };
    for (const Case& c : cases) {
        const Json skins = Json::parse(c.skins);
        const AdsSkinOfferPolicy::SnapshotRead read = AdsSkinOfferPolicy::ParseSnapshot(&skins);
        EXPECT_FALSE(read.Ok()) << c.skins;
        // Looks only for the field name, so the rest of the message can be reworded without
        // breaking the test.
        EXPECT_NE(read.error.find(c.field), std::string::npos) << read.error;
        EXPECT_TRUE(read.rows.empty()) << c.skins;
    }
}

TEST(AdsSkinOfferPolicy, ClaimRewardReadsTheRewardAndTheRows) {
    struct Case {
        const char* name;
        const char* reply;
        int coins;
        int gems;
        const char* skin;
        std::size_t rows;
    };
    // Negative amounts come through unchanged, so whoever credits them has to deal with the sign.
    // A reward or skin of the wrong kind is treated as absent and the read stays Ok, unlike an
    // unreadable coin or gem amount.
    const Case cases[] = {
        {"top level", R"({"reward": {"coins": 50, "gems": 0, "skin": "duck.chef"}, "ads_skins": [{"id": "duck.chef"}]})",
         50, 0, "duck.chef", 1},
        {"in a body text", R"({"body": "{\"reward\":{\"gems\":\"3\"},\"ads_skins\":[{\"id\":\"a.b\"},{\"id\":\"c.d\"}]}"})",
         0, 3, "", 2},
        {"rows without a reward", R"({"body": {"ads_skins": [{"id": "duck.chef", "progress": 1}]}})", 0, 0, "", 1},
        {"negative amounts are passed on", R"({"reward": {"coins": -4, "gems": -1}})", -4, -1, "", 0},
        {"a reward of another kind", R"({"reward": 50, "ads_skins": []})", 0, 0, "", 0},
        {"skin of another kind", R"({"reward": {"coins": 1, "skin": 5}})", 1, 0, "", 0},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const AdsSkinOfferPolicy::ClaimReward reward = AdsSkinOfferPolicy::ParseClaimReward(&reply);
        EXPECT_TRUE(reward.Ok()) << c.name << ": " << reward.error;
        EXPECT_EQ(reward.coins, c.coins) << c.name;
        EXPECT_EQ(reward.gems, c.gems) << c.name;
        EXPECT_EQ(reward.skin, c.skin) << c.name;
        EXPECT_EQ(reward.rows.size(), c.rows) << c.name;
    }
    // Null is a reply with nothing in it, not a failed read, so Ok alone does not mean that
    // something was granted.
    const AdsSkinOfferPolicy::ClaimReward none = AdsSkinOfferPolicy::ParseClaimReward(nullptr);
    EXPECT_TRUE(none.Ok());
    EXPECT_EQ(none.coins, 0);
}

TEST(AdsSkinOfferPolicy, AnUnreadableRewardEndsTheReadWithNothingCredited) {
    // Each reply has something readable that must not leak out. The first two fail inside the
    // reward, where a boolean does not pass as an integer; in the last two the reward is fine, and
    // a bad row discards it all the same.
    const char* replies[] = {
        R"({"reward": {"coins": "fifty", "gems": 2, "skin": "duck.chef"}, "ads_skins": [{"id": "duck.chef"}]})",
        R"({"reward": {"coins": 5, "gems": true}})",
        R"({"reward": {"coins": 5, "skin": "duck.chef"}, "ads_skins": [{"id": "duck.chef", "owned": "maybe"}]})",
        R"({"reward": {"coins": 5, "skin": "duck.chef"}, "ads_skins": [{"id": "duck.chef", "progress": {}}]})",
    };
    for (const char* text : replies) {
        const Json reply = Json::parse(text);
        const AdsSkinOfferPolicy::ClaimReward reward = AdsSkinOfferPolicy::ParseClaimReward(&reply);
        EXPECT_FALSE(reward.Ok()) << text;
        EXPECT_EQ(reward.coins, 0) << text;
        EXPECT_EQ(reward.gems, 0) << text;
        EXPECT_EQ(reward.skin, "") << text;
        EXPECT_TRUE(reward.rows.empty()) << text;
    }
}

}  // namespace
}  // namespace Hobnook::Config
