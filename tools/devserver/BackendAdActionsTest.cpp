/*
 * Sends claimAdReward requests and checks the replies, the wallet and the inventory they leave
 * behind. Each test signs up its own accounts, which start with 500 coins and 50 gems, and moves
 * the clock "now" by hand, so cooldowns, passes and day changes need no real waiting. Claim
 * spends, while Check asks the same question with "checkOnly" set. Some refusals also come back as
 * 200, so the message or the wallet tells whether a claim was paid. Order matters within a test:
 * earlier claims start the cooldown or use up the cap that later lines expect.
 */
#include "BackendAdActions.h"

#include <gtest/gtest.h>

#include <string>

#include "BackendServiceFixture.h"
#include "BackendUsers.h"

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;
using Testing::Account;
using Testing::Day;
using Testing::Noon;
using Testing::Reply;

// A claim id as the game makes them: 32 hex digits.
std::string ClaimId(int n) {
    // The number goes last and the letter a fills the rest, so ClaimId(12) is thirty a's and then
    // 12. Different non-negative numbers give different ids, since a is no decimal digit; a minus
    // sign would not be hex.
    std::string id = std::to_string(n);
    return std::string(32 - id.size(), 'a') + id;
}

class BackendAdActionsTest : public Testing::BackendServiceFixture {
protected:
    // TEST_F needs a default constructor, and declaring the patched one below takes the implicit
    // one away.
    BackendAdActionsTest() = default;
    explicit BackendAdActionsTest(const json& patch) : BackendServiceFixture(Testing::PatchedConfig(patch)) {}

    Reply Claim(const Account& account, json params = json::object()) {
        return CallAs("claimAdReward", account, std::move(params));
    }
    Reply Check(const Account& account, json params = json::object()) {
        params["checkOnly"] = true;
        return CallAs("claimAdReward", account, std::move(params));
    }
    // Returns a copy of the skin's row, or null when it is not listed. The reply must carry
    // "ads_skins", because operator[] on a const json has no fallback for a missing key. Calling
    // value() on a null result throws, so an unlisted skin fails the test.
    json SkinEntry(const Reply& reply, const std::string& skin) {
        for (const json& entry : reply.body["ads_skins"]) {
            if (entry.value("id", "") == skin) {
                return entry;
            }
        }
        return json();
    }
};

// No cooldown and small caps, so a test can claim many times in a row.
class UncappedAdActionsTest : public BackendAdActionsTest {
protected:
    // The patch has to merge into "serverConfig" rather than replace it: the tests on this fixture
    // still count on the ad reward and the ad skins configured there.
    UncappedAdActionsTest()
        : BackendAdActionsTest({{"adsDailyLimit", 6},
                                {"adsClickRecoveryDailyLimit", 2},
                                {"serverConfig", {{"ads_rewarded_cooldown_seconds", 0}}}}) {}
};

TEST_F(BackendAdActionsTest, AClaimIdSeenBeforeReplaysItsReplyAndCreditsNothing) {
    const Account cook = SignUp("Cook");
    const Account other = SignUp("Other");
    const Reply first = Claim(cook, {{"claimId", ClaimId(1)}, {"source", "rewarded"}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(first.body["reward"], (json{{"coins", 0}, {"gems", 5}}));
    EXPECT_EQ(first.body["wallet"], (json{{"coin", 500}, {"gem", 55}}));
    // The fallback is the opposite of the expected value, so a reply without the member fails too.
    EXPECT_FALSE(first.body.value("claim_replayed", true));

    // 1000 seconds is past the 300 second cooldown, so a second credit would not be held back by
    // it. The upper-case id must match the lower-case one, and the changed source must not matter,
    // because the stored reply is returned as it was.
    now += 1000;
    for (const std::string& id : {ClaimId(1), std::string("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1")}) {
        const Reply replayed = Claim(cook, {{"claimId", id}, {"source", "click_recovery"}});
        ASSERT_EQ(replayed.status, 200) << replayed.body.dump();
        EXPECT_TRUE(replayed.body.value("claim_replayed", false));
        EXPECT_EQ(replayed.body["reward"], first.body["reward"]);
        EXPECT_EQ(replayed.body["wallet"], first.body["wallet"]) << "the stored reply";
    }
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 55}})) << "credited once";
    EXPECT_EQ(Claim(other, {{"claimId", ClaimId(1)}}).Message(), "invalid_ad_reward_claim_id")
        << "another player's claim id is not theirs to replay";
    EXPECT_EQ(Wallet(other), (json{{"coin", 500}, {"gem", 50}}));
}

TEST_F(BackendAdActionsTest, MalformedClaimsAreRefusedAndChangeNothing) {
    const Account cook = SignUp("Cook");
    BackendUsers::AddItem(db, cook.uid, "cat.default");
    struct Case {
        const char* name;
        json params;
        const char* message;
    };
    // Several cases carry no claim id and are still refused for their own fault, which shows that
    // the id is optional except for click recovery. The cat skin case relies on the item added
    // above.
    const Case cases[] = {
        {"short claim id", {{"claimId", "abc"}}, "invalid_ad_reward_claim_id"},
        {"claim id not hex", {{"claimId", std::string(32, 'z')}}, "invalid_ad_reward_claim_id"},
        {"unknown source", {{"claimId", ClaimId(2)}, {"source", "banner"}}, "invalid_ad_reward_claim_source"},
        {"recovery without id", {{"source", "click_recovery"}}, "click_recovery_requires_claim_id"},
        {"skin not an ad skin", {{"skinId", "dog.default"}}, "invalid_ad_skin"},
        {"ad skin already owned", {{"skinId", "cat.default"}}, "skin_already_owned"},
        {"no match bonus left", {{"matchBonus", true}}, "match_bonus_not_available"},
        {"match bonus not a flag", {{"matchBonus", "yes"}}, "bad_request"},
    };
    for (const Case& c : cases) {
        const Reply reply = Claim(cook, c.params);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.Message(), c.message) << c.name;
    }
    EXPECT_EQ(Call("claimAdReward", {{"uid", ""}, {"token", cook.token}}).Message(), "uid is required");
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 50}}));
    EXPECT_EQ(Claim(cook, {{"claimId", ClaimId(2)}}).status, 200) << "a refused id stays unused";
}

TEST_F(BackendAdActionsTest, TheCooldownIsAnsweredWithItsWaitAndAChecksChangesNothing) {
    const Account cook = SignUp("Cook");
    const Reply idle = Check(cook);
    ASSERT_EQ(idle.status, 200);
    EXPECT_EQ(idle.body["limits"], json::object());
    EXPECT_EQ(SkinEntry(idle, "duck.chef"), (json{{"id", "duck.chef"}, {"progress", 0}, {"required", 5}, {"owned", false}}));
    // Had the first check started a cooldown, this one would get "cooldown_active" instead of the
    // same body.
    EXPECT_EQ(Check(cook).body, idle.body) << "a check starts no cooldown";
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 50}}));

    ASSERT_EQ(Claim(cook).status, 200);
    // 100 of the 300 seconds have passed, so 200 remain. Adding those 200 below lands exactly on
    // the end of the cooldown, where a claim is already accepted; the gems are then 50 + 5 + 5 =
    // 60.
    now += 100;
    const Reply cooling = Claim(cook, {{"claimId", ClaimId(3)}});
    EXPECT_EQ(cooling.status, 200);
    EXPECT_EQ(cooling.body, (json{{"message", "cooldown_active"}, {"retry_after_seconds", 200}}));
    EXPECT_EQ(Check(cook).body, cooling.body);
    now += 200;
    const Reply after = Claim(cook, {{"claimId", ClaimId(3)}});
    EXPECT_EQ(after.body["wallet"], (json{{"coin", 500}, {"gem", 60}})) << "the held-back id is claimed later";
    EXPECT_FALSE(after.body.value("claim_replayed", true));
}

TEST_F(BackendAdActionsTest, AMatchBonusPaysWhatTheLastClearLeftOnceAndSkipsTheCooldown) {
    const Account cook = SignUp("Cook");
    ASSERT_EQ(Claim(cook).status, 200) << "starts the cooldown";
    // Three stars at 10 coins each pay 30 coins at once and leave a bonus of another 30 to claim.
    // That makes 500 + 30 + 30 = 560 coins, while the 55 gems come from the first ad alone.
    const Reply cleared = CallAs("addScoreLevel", cook, {{"stars", 3}, {"level", 0}});
    ASSERT_EQ(cleared.body.value("matchBonusCoins", 0), 30);
    EXPECT_EQ(Check(cook, {{"matchBonus", true}}).body.value("message", ""), "") << "exempt from the cooldown";
    const Reply bonus = Claim(cook, {{"matchBonus", true}, {"claimId", ClaimId(4)}});
    ASSERT_EQ(bonus.status, 200) << bonus.body.dump();
    EXPECT_EQ(bonus.body["reward"], (json{{"coins", 30}, {"gems", 0}, {"match_bonus", {{"coins", 30}, {"gems", 0}}}}));
    EXPECT_EQ(bonus.body["wallet"], (json{{"coin", 560}, {"gem", 55}}));
    // A new id finds the bonus used up, while the old id below still gets its stored reply, so the
    // replay has to be looked up before the bonus is judged.
    EXPECT_EQ(Claim(cook, {{"matchBonus", true}, {"claimId", ClaimId(5)}}).Message(), "match_bonus_not_available");
    EXPECT_TRUE(Claim(cook, {{"matchBonus", true}, {"claimId", ClaimId(4)}}).body.value("claim_replayed", false));
    EXPECT_EQ(Wallet(cook), (json{{"coin", 560}, {"gem", 55}}));
}

TEST_F(BackendAdActionsTest, AMapPassLastsItsSecondsAndTheCheckReportsIt) {
    const Account cook = SignUp("Cook");
    const Reply pass = Claim(cook, {{"mapId", "m1"}});
    ASSERT_EQ(pass.status, 200) << pass.body.dump();
    EXPECT_EQ(pass.body["reward"]["map_pass"], (json{{"expires_at", Noon + Day}}));
    EXPECT_EQ(pass.body["wallet"], (json{{"coin", 500}, {"gem", 50}})) << "a pass pays no gems";
    // The pass claim started the cooldown as well, yet this map reports its pass, so an active
    // pass is answered ahead of the cooldown. The other map has only the cooldown to report.
    EXPECT_EQ(Check(cook, {{"mapId", "m1"}}).body,
              (json{{"message", "map_pass_active"}, {"map_pass", {{"expires_at", Noon + Day}}}}));
    EXPECT_EQ(Check(cook, {{"mapId", "m2"}}).Message(), "cooldown_active") << "another map has no pass";
    // The clock now equals "expires_at", and the pass already counts as expired at that second.
    now += Day;
    EXPECT_TRUE(Check(cook, {{"mapId", "m1"}}).body.contains("ads_skins")) << "expired";
}

TEST_F(UncappedAdActionsTest, SkinProgressReachingTheRequiredCountGrantsTheSkin) {
    const Account cook = SignUp("Cook");
    // Five ads are required, so the first four only raise the progress. The daily limit of 6
    // leaves room for all five claims.
    for (int ad = 1; ad <= 4; ++ad) {
        const Reply step = Claim(cook, {{"skinId", "duck.chef"}});
        ASSERT_EQ(step.status, 200) << step.body.dump();
        EXPECT_FALSE(step.body["reward"].contains("skin"));
        EXPECT_EQ(SkinEntry(step, "duck.chef").value("progress", -1), ad);
    }
    const Reply last = Claim(cook, {{"skinId", "duck.chef"}});
    EXPECT_EQ(last.body["reward"].value("skin", ""), "duck.chef");
    EXPECT_TRUE(SkinEntry(last, "duck.chef").value("owned", false));
    // Progress is kept per skin: five ads for the duck leave the cat at 0.
    EXPECT_EQ(SkinEntry(last, "cat.default").value("progress", -1), 0);
    const json inventory = CallAs("getInventory", cook).body["inventory"];
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), json("duck.chef")), inventory.end());
    EXPECT_EQ(Claim(cook, {{"skinId", "duck.chef"}}).Message(), "skin_already_owned");
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 50}})) << "skin ads pay no gems";
}

TEST_F(UncappedAdActionsTest, DailyAndClickRecoveryCapsHoldUntilTheNextUtcDay) {
    const Account cook = SignUp("Cook");
    ASSERT_EQ(Claim(cook, {{"source", "click_recovery"}, {"claimId", ClaimId(10)}}).status, 200);
    ASSERT_EQ(Claim(cook, {{"source", "click_recovery"}, {"claimId", ClaimId(11)}}).status, 200);
    const Reply capped = Claim(cook, {{"source", "click_recovery"}, {"claimId", ClaimId(12)}});
    EXPECT_EQ(capped.status, 200);
    EXPECT_EQ(capped.body, (json{{"message", "click_recovery_daily_limit_reached"},
                                 {"today_click_recovery_count", 2},
                                 {"click_recovery_daily_limit", 2},
                                 {"claim_day_utc", "2025-01-02"}}));
    // The two recovery claims count towards the daily limit of 6 and the refused third does not,
    // so four more ads fit. The wallet check below proves that they were paid: 50 + 6 * 5 = 80.
    for (int ad = 3; ad <= 6; ++ad) {
        ASSERT_EQ(Claim(cook).status, 200) << ad;
    }
    EXPECT_EQ(Claim(cook).body, (json{{"message", "daily_limit_reached"}}));
    EXPECT_EQ(Check(cook).Message(), "daily_limit_reached");
    EXPECT_EQ(Wallet(cook), (json{{"coin", 500}, {"gem", 80}})) << "six claims of 5 gems";

    // Half a day after noon is midnight UTC, the first second of the next claim day. Both counts
    // start again, and the id refused yesterday can still be used.
    now += Day / 2;
    const Reply nextDay = Claim(cook, {{"source", "click_recovery"}, {"claimId", ClaimId(12)}});
    EXPECT_EQ(nextDay.status, 200);
    EXPECT_EQ(nextDay.body["wallet"], (json{{"coin", 500}, {"gem", 85}}));
}

}  // namespace
}  // namespace Hobnook::DevServer
