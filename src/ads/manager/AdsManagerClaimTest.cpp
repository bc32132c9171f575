// The server claim of rewarded rewards and its recovery, against the fake SDK and a scripted
// backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/AdsManagerTestRig.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "profile/UserData.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Ads {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The wallet holds totals and the reward holds what was added. The rig's user starts with 100
// coins and 10 gems, so a claim of 5 gems leaves 15; adding the reward on top of the wallet would
// show up as 20.
const json GemsReward = {
    {"reward", {{"gems", 5}}}, {"wallet", {{"coin", 100}, {"gem", 15}}}, {"ads_skins", json::array()}};

// Starts ads and records the success events before a test scripts its replies. Tests that loop
// over cases build a rig per case instead, because balances, the stored record and the cooldown
// would otherwise carry over from one case to the next.
class AdsManagerClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartAds();
        rig.manager->RewardClaimSucceeded.Subscribe([this](std::int32_t coins, std::int32_t gems) {
            successes.push_back({coins, gems});
        });
    }

    // Settles the rig but may hand back an unfinished task: with a delayed reply the claim is
    // still open, so a test checks IsCompleted before it reads Result and moves time on with Wait.
    Platform::Async::Task<RewardedAdResult> Show(std::optional<std::string> skinId = {}) {
        auto show = rig.manager->ShowRewardedAdWithResult(std::move(skinId));
        rig.Settle();
        return show;
    }
    // An empty optional means no claim is waiting to be recovered.
    std::optional<PendingRewardClaimRecord> Stored() { return rig.manager->PendingRewardClaims().Load(); }

    Testing::AdsManagerTestRig rig;
    // Coins first, then gems, one pair per RewardClaimSucceeded event, so the size also shows how
    // often it was raised.
    std::vector<std::pair<int, int>> successes;
};

TEST_F(AdsManagerClaimTest, AWatchedAdPaysTheServersWalletOnceClearsItsRecordAndStartsTheCooldown) {
    rig.Reply(GemsReward);
    auto show = Show();
    ASSERT_TRUE(show.IsCompleted());
    // The 5 is the reward itself, not the wallet's total of 15.
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Succeeded, 0, 5));
    ASSERT_EQ(rig.Claims(), 1u);
    const json sent = rig.SentParams("claimAdReward").back();
    EXPECT_EQ(sent.value("source", ""), "rewarded");
    EXPECT_EQ(sent.value("claimId", "").size(), 32u);
    EXPECT_EQ(rig.user->Gem(), 15) << "the server's wallet, not 10 + 5 on top of it";
    EXPECT_EQ(rig.user->Coin(), 100);
    EXPECT_FALSE(Stored());
    // The event carries the reward as well: 0 coins and 5 gems, not the wallet's 100 and 15.
    EXPECT_EQ(successes, (std::vector<std::pair<int, int>>{{0, 5}}));
    // The full length is still left because the test lets no time pass between the payment and
    // this check.
    EXPECT_EQ(rig.manager->GetRewardedCooldownRemainingSeconds(),
              Config::ServerAdsFlags::RewardedCooldownSeconds());
    EXPECT_FALSE(rig.manager->IsRewardClaimInFlight());
}

TEST_F(AdsManagerClaimTest, AKillBetweenRewardAndReplyIsClaimedOnceByTheNextRunAsARecovery) {
    // The first run's reply never reaches it: the app is gone before it lands.
    rig.Reply(GemsReward, 60s);
    // The flag marks an answer to a claim id the backend has already settled. Its wallet dates
    // from that first settlement, so the manager asks for the current one instead of applying it.
    json replayed = GemsReward;
    replayed["claim_replayed"] = true;
    rig.Reply(replayed);
    // Replies are used in the order they are queued: the first run's claim, the recovery's claim,
    // then this one for getWallet.
    rig.Reply({{"wallet", {{"coin", 100}, {"gem", 15}}}});
    auto show = rig.manager->ShowRewardedAdWithResult();
    rig.Settle();
    // Read before the restart so the recovery's claim id can be compared with it. Reusing the id
    // is what lets the backend see a replay instead of paying a second time.
    const std::optional<PendingRewardClaimRecord> before = Stored();
    ASSERT_TRUE(before) << "kept before any request";
    EXPECT_EQ(before->State, "rewarded");
    rig.Restart();
    rig.Settle();

    // One claim from the first run and one from the recovery.
    ASSERT_EQ(rig.Claims(), 2u);
    const json recovery = rig.SentParams("claimAdReward").back();
    EXPECT_EQ(recovery.value("claimId", ""), before->ClaimId);
    EXPECT_EQ(recovery.value("source", ""), "rewarded");
    EXPECT_EQ(rig.SentParams("getWallet").size(), 1u) << "a replay's wallet is read afresh";
    EXPECT_EQ(rig.user->Gem(), 15);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(rig.manager->GetRewardedCooldownRemainingSeconds(), 0)
        << "a replay does not start a fresh cooldown";
    // Long enough for the first run's delayed reply to have landed too, so a late second credit
    // would also be caught by the balance check below.
    rig.Wait(60s);
    EXPECT_EQ(rig.Claims(), 2u) << "nothing left to recover";
    EXPECT_EQ(rig.user->Gem(), 15);
}

// The first claim fails, the player spends, and the recovery then gets a replay with an outdated
// wallet. If getWallet answers, its 380 coins are taken and the claim is settled; if it fails, the
// local 400 stays and the record waits for another pass.
TEST(AdsManagerReplayedClaimTest, AReplaysOldWalletIsNeverAppliedTheWalletIsReadAgainUnderTheSameSignIn) {
    struct Case {
        const char* name;
        int walletStatus;
        bool settled;
        int coin;
    };
    // The server's wallet now also holds a spend made on another device.
    const Case cases[] = {{"the re-read answers", 200, true, 380}, {"the re-read fails", 500, false, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::AdsManagerTestRig rig;
        rig.StartAds();
        int successes = 0;
        rig.manager->RewardClaimSucceeded.Subscribe([&](std::int32_t, std::int32_t) { ++successes; });
        // The 500 leaves the record in place, so the replies queued after it go to the recovery.
        rig.Reply({{"message", "internal"}}, 0ms, 500);
        json replayed = GemsReward;
        replayed["claim_replayed"] = true;
        rig.Reply(replayed);
        // The 380 is the device's 400 less 20 spent elsewhere.
        rig.Reply({{"wallet", {{"coin", 380}, {"gem", 5}}}}, 0ms, c.walletStatus);
        auto show = rig.manager->ShowRewardedAdWithResult();
        rig.Settle();
        ASSERT_TRUE(rig.manager->PendingRewardClaims().Load());
        // Spent on the device and the server before the recovery runs.
        rig.user->SetCoin(400);
        // Each source has its own coin count: 100 in the replay, 400 on the device, 380 on the
        // server. The coin check below therefore tells which one was applied. For gems, taking the
        // replay would give 15 and adding the reward would give 10.
        rig.user->SetGem(5);
        // The recovery pass has run by the time these two seconds are over.
        rig.Wait(2s);
        ASSERT_EQ(rig.Claims(), 2u);
        EXPECT_EQ(rig.SentParams("getWallet").size(), 1u);
        EXPECT_EQ(rig.user->Coin(), c.coin) << "never the replay's 100";
        EXPECT_EQ(rig.user->Gem(), 5) << "never the replay's 15, nor 5 more";
        // Without a fresh wallet the claim does not count as settled: the record stays and no
        // success is raised, although the replay itself arrived.
        EXPECT_EQ(rig.manager->PendingRewardClaims().Load().has_value(), !c.settled);
        EXPECT_EQ(successes, c.settled ? 1 : 0);
    }
}

TEST_F(AdsManagerClaimTest, AConflictIsRetriedExactlyOnceAfter250msAndNeverInsideARecovery) {
    rig.Reply({{"message", "ad_reward_claim_conflict_retry"}}, 0ms, 409);
    auto show = Show();
    EXPECT_EQ(rig.Claims(), 1u);
    // Stopping at 249 ms and then adding 1 ms pins the retry to 250 ms, neither earlier nor later.
    rig.Wait(249ms);
    EXPECT_EQ(rig.Claims(), 1u);
    rig.Wait(1ms);
    EXPECT_EQ(rig.Claims(), 2u);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result().ClaimResolution, RewardClaimResolution::Indeterminate);
    ASSERT_TRUE(Stored()) << "kept for recovery";
    rig.Wait(2s);
    EXPECT_EQ(rig.Claims(), 3u) << "the recovery pass";
    // Longer than the 250 ms retry delay, so a retry made inside the recovery would appear as a
    // fourth claim.
    rig.Wait(300ms);
    EXPECT_EQ(rig.Claims(), 3u) << "a recovery conflict waits for the next pass";
}

// One refused claim and its expected outcome. retryAfter is checked against both the show's result
// and the remaining cooldown; toast is text the log must contain.
struct RefusalCase {
    int status;
    json body;
    bool recordKept;
    std::int32_t retryAfter;
    const char* toast;
};

TEST(AdsManagerClaimRefusalTest, RefusalsKeepOrDropTheRecordAndTheCooldownFollowsTheServer) {
    // The HTTP status alone does not decide: a 200 with cooldown_active is still a refusal, and
    // its record is kept for later. An invalid skin is final and drops the record, while a server
    // error leaves the outcome open and keeps it. 120 seconds read as "2m 0s" in the toast.
    const RefusalCase cases[] = {
        {200,
         {{"message", "cooldown_active"}, {"retry_after_seconds", 120}},
         true,
         120,
         "[Toast] Reward ad cooldown: 2m 0s"},
        {400,
         {{"message", "invalid_ad_skin"}},
         false,
         0,
         "[Toast] Failed to claim reward. Please try again."},
        {500, {{"message", "internal"}}, true, 0, "[Toast] Failed to claim reward. Please try again."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.body.dump());
        Testing::AdsManagerTestRig rig;
        rig.StartAds();
        int successes = 0;
        rig.manager->RewardClaimSucceeded.Subscribe([&](std::int32_t, std::int32_t) { ++successes; });
        rig.Reply(c.body, 0ms, c.status);
        auto show = rig.manager->ShowRewardedAdWithResult();
        rig.Settle();
        ASSERT_TRUE(show.IsCompleted());
        // Holds for the dropped record too, so a caller cannot tell from the resolution whether a
        // recovery will follow.
        EXPECT_EQ(show.Result().ClaimResolution, RewardClaimResolution::Indeterminate);
        EXPECT_EQ(show.Result().RetryAfterSeconds, c.retryAfter);
        EXPECT_EQ(rig.manager->PendingRewardClaims().Load().has_value(), c.recordKept);
        // Where the server names no wait the expected value is 0: a refused claim starts no
        // cooldown of its own, even though an ad was watched.
        EXPECT_EQ(rig.manager->GetRewardedCooldownRemainingSeconds(), c.retryAfter);
        EXPECT_TRUE(rig.log.Contains(c.toast)) << c.toast;
        EXPECT_EQ(successes, 0);
    }
}

TEST_F(AdsManagerClaimTest, AnAccountSwitchBeforeTheReplyAppliesNothingAndRaisesNoSuccess) {
    // The one-second delay leaves room for the second sign-in while the claim is in flight.
    rig.Reply(GemsReward, 1s);
    auto show = Show();
    // Keeps hold of the first user, since rig.user refers to the second one after SignIn and both
    // balances are checked.
    const std::shared_ptr<Save::UserData> first = rig.user;
    const std::shared_ptr<Save::UserData> second = rig.SignIn("uid-2", 7, 3);
    rig.Wait(1s);
    ASSERT_TRUE(show.IsCompleted());
    // Succeeded, because the backend did pay, but with zero amounts, because nothing was applied
    // on this device.
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Succeeded, 0, 0));
    EXPECT_EQ(first->Gem(), 10);
    EXPECT_EQ(second->Gem(), 3);
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(Stored()) << "the backend settled it";
    EXPECT_EQ(rig.manager->GetRewardedCooldownRemainingSeconds(), 0);
}

TEST_F(AdsManagerClaimTest, ASkinWatchGrantsTheSkinAndIgnoresCoinsInTheReply) {
    // The 50 coins are there to be ignored: the watch was for a skin, so the balance stays at 100
    // and the log says so. Progress 2 of 2 with owned set is what the snapshot check at the end
    // relies on.
    rig.Reply({{"reward", {{"coins", 50}, {"skin", "duck.chef"}}},
               {"ads_skins", {{{"id", "duck.chef"}, {"progress", 2}, {"required", 2}, {"owned", true}}}}});
    auto show = Show("duck.chef");
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Succeeded, 0, 0));
    EXPECT_EQ(rig.user->Coin(), 100);
    const std::vector<std::string>& inventory = rig.user->Inventory();
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), "duck.chef"), inventory.end());
    EXPECT_TRUE(rig.log.Contains("ignoring wallet credit"));
    ASSERT_EQ(rig.manager->LastAdsSkinSnapshot().size(), 1u);
    EXPECT_TRUE(rig.manager->LastAdsSkinSnapshot()[0].Owned());
}

TEST_F(AdsManagerClaimTest, AnUnreadableRewardEndsIndeterminateKeepsTheRecordAndTheNextPassPays) {
    // The gem amount is text where a number is needed, yet the wallet beside it is readable.
    // Applying that wallet alone would give 15 gems; the whole reply has to be refused, which
    // leaves 10.
    rig.Reply({{"reward", {{"gems", "lots"}}}, {"wallet", {{"coin", 100}, {"gem", 15}}}});
    rig.Reply(GemsReward);
    auto show = Show();
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult::IndeterminateShown());
    EXPECT_EQ(rig.user->Gem(), 10) << "nothing half-read is credited";
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(rig.manager->IsRewardClaimInFlight());
    // The recovery pass sends the claim again and receives the second, readable reply.
    rig.Wait(2s);
    EXPECT_EQ(rig.Claims(), 2u);
    EXPECT_EQ(rig.user->Gem(), 15);
    EXPECT_FALSE(Stored());
}

TEST_F(AdsManagerClaimTest, ARecordThatMissedTheDiskIsWrittenAgainBeforeTheRecoveryRelies) {
    // With writes failing, the record exists in memory alone, and a kill at this point would lose
    // it.
    rig.persistence->FailWrites(true);
    rig.Reply({{"message", "internal"}}, 0ms, 500);
    // Held back for ten seconds so the disk can be inspected while the recovery's request is still
    // unanswered.
    rig.Reply(GemsReward, 10s);
    auto show = Show();
    EXPECT_TRUE(rig.persistence->Text().empty());
    EXPECT_TRUE(rig.manager->PendingRewardClaims().HasUnsavedWrite());
    rig.persistence->FailWrites(false);
    rig.Wait(2s);
    // The rewritten record is on disk before the reply arrives, so a kill during the request could
    // still be recovered.
    EXPECT_NE(rig.persistence->Text().find("claiming"), std::string::npos) << rig.persistence->Text();
    EXPECT_FALSE(rig.manager->PendingRewardClaims().HasUnsavedWrite());
    rig.Wait(10s);
    EXPECT_EQ(rig.user->Gem(), 15);
    // Settling the claim clears the disk copy as well as the one in memory.
    EXPECT_TRUE(rig.persistence->Text().empty());
}

TEST_F(AdsManagerClaimTest, AClickThatTookThePlayerAwayTwelveSecondsIsClaimedAsAClickRecovery) {
    Platform::Ads::FakeShowOutcome clickedOnly;
    clickedOnly.clicked = true;
    // Without a reward event, the click is the one thing that can earn the reward here.
    clickedOnly.rewardEvent = false;
    rig.sdk->SetShowOutcome(Testing::AdsManagerTestRig::RewardedUnit, clickedOnly);
    auto show = Show();
    const std::optional<PendingRewardClaimRecord> clicked = Stored();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->State, "clicked");
    EXPECT_EQ(clicked->Provenance, "click");
    // Focus is lost one second after the click, well before the five seconds after which the next
    // test finds such a record dropped.
    rig.Wait(1s);
    rig.manager->OnApplicationFocus(false);
    rig.Wait(12s);
    EXPECT_EQ(rig.Claims(), 0u) << "nothing is claimed while the player is away";
    ASSERT_TRUE(show.IsCompleted());
    // The show itself ends as failed, yet the record outlives it; the later payment goes through
    // the recovery and not through this task.
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Failed)) << "no reward event";

    // Queued before focus returns, because coming back is what sends the claim.
    rig.Reply(GemsReward);
    rig.manager->OnApplicationFocus(true);
    rig.Settle();
    ASSERT_EQ(rig.Claims(), 1u);
    const json sent = rig.SentParams("claimAdReward").back();
    // Differs from the "rewarded" sent after a real reward event, so the backend can tell the two
    // kinds of claim apart.
    EXPECT_EQ(sent.value("source", ""), "click_recovery");
    EXPECT_EQ(sent.value("claimId", ""), clicked->ClaimId);
    EXPECT_EQ(rig.user->Gem(), 15);
    EXPECT_FALSE(Stored());
}

TEST_F(AdsManagerClaimTest, AClickWithoutLeavingTheGameIsDroppedAfterTheOrderingWindow) {
    Platform::Ads::FakeShowOutcome clickedOnly;
    clickedOnly.clicked = true;
    clickedOnly.rewardEvent = false;
    rig.sdk->SetShowOutcome(Testing::AdsManagerTestRig::RewardedUnit, clickedOnly);
    auto show = Show();
    ASSERT_TRUE(Stored());
    // Focus never left the game during this time, so the click does not count as a visit and the
    // record goes without a request.
    rig.Wait(5s);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(rig.Claims(), 0u);
}

TEST_F(AdsManagerClaimTest, TheScreensPlacementFollowsTheAdIntoItsEventsAndItsRevenueIsReportedOnce) {
    // Created before the show so that it sees the events from the first attempt on.
    Telemetry::AnalyticsRecorder analytics;
    rig.Reply(GemsReward);
    auto context = std::make_shared<Telemetry::AdPlacementContext>("shop_gems_reward", nullptr, nullptr);
    auto show = rig.manager->ShowRewardedAdWithResult(std::nullopt, context, std::nullopt, false, false);
    rig.Settle();
    ASSERT_TRUE(show.IsCompleted());
    for (const char* event : {"ad_show_attempt", "ad_presented"}) {
        ASSERT_EQ(analytics.Count(event), 1) << event;
        EXPECT_EQ(analytics.Last(event)->TextOf("placement_id"), "shop_gems_reward") << event;
    }
    EXPECT_EQ(analytics.Count("ad_reward_earned"), 1);
    EXPECT_EQ(analytics.Count("ad_dismissed"), 1);

    // Fired after the ad was dismissed, so the placement must stay known beyond the show for the
    // revenue to be credited to it.
    Platform::Ads::ImpressionData impression;
    impression.mediationAdUnitId = Testing::AdsManagerTestRig::RewardedUnit;
    impression.auctionId = "auction-1";
    impression.adNetwork = "net-a";
    impression.revenue = 0.5;
    rig.sdk->FireImpression(impression);
    // Same ad unit and same auction as the call before, so the 0.5 must be counted once.
    rig.sdk->FireImpression(impression);
    rig.Settle();
    ASSERT_EQ(analytics.Count("ad_revenue_paid"), 1) << "the SDK repeated the callback";
    EXPECT_EQ(analytics.Last("ad_revenue_paid")->TextOf("placement_id"), "shop_gems_reward");
}

TEST_F(AdsManagerClaimTest, TheProbeRefreshesTheSnapshotAndACooldownRefusalExtendsTheCooldown) {
    int updates = 0;
    rig.manager->AdsSkinSnapshotUpdated.Subscribe([&] { ++updates; });
    // A reply without a refusal message allows the claim and refreshes the skin snapshot; the
    // second reply refuses with a 90-second wait.
    rig.Reply({{"ads_skins", {{{"id", "cat.default"}, {"progress", 1}, {"required", 5}}}},
               {"limits", json::object()}});
    rig.Reply({{"message", "cooldown_active"}, {"retry_after_seconds", 90}});
    auto ok = rig.manager->CanClaimAdReward(std::nullopt, std::nullopt, false);
    rig.Settle();
    ASSERT_TRUE(ok.IsCompleted());
    EXPECT_TRUE(ok.Result());
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(rig.manager->LastAdsSkinSnapshot().size(), 1u);
    auto refused = rig.manager->CanClaimAdReward(std::nullopt, std::nullopt, false);
    rig.Settle();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(rig.manager->GetRewardedCooldownRemainingSeconds(), 90);
    EXPECT_FALSE(rig.manager->IsRewardedAdReady());
    // Passing true leaves the cooldown out of the answer: the ad is loaded, and the 90 seconds are
    // all that hold it back.
    EXPECT_TRUE(rig.manager->IsRewardedAdReady(true));
}

}  // namespace
}  // namespace Hobnook::Ads
