/*
 * These tests drive whole watch-ad attempts through the real flow and ads manager, with a rig that
 * supplies the backend replies and moves time. Each test queues replies in the order the backend
 * is asked, starts an attempt, then settles the rig so that the pending work can run. The result
 * is checked together with the callback counters, the toasts and the latch. The latch is static,
 * so it has to be cleared around each test.
 */
#include "ads/flow/WatchAdFlow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/flow/AdPlacementId.h"
#include "ads/manager/AdsManagerTestRig.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "platform/async/CancellationSource.h"

namespace Hobnook::Ads {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The two numbers differ on purpose: 5 is the amount granted and 15 the wallet total after it, so
// a test can tell an amount added from a total applied.
const json GemsReward = {{"reward", {{"gems", 5}}}, {"wallet", {{"coin", 100}, {"gem", 15}}}};
// The probe's answer that lets an attempt go on; unlike the refusal in the last test it carries no
// "message".
const json Claimable = {{"ads_skins", json::array()}, {"limits", json::object()}};

// A claim whose work ends with an error instead of a result.
class FailingClaims : public IRewardClaimFlow {
public:
    Platform::Async::Task<RewardedAdResult> ClaimRewardedAsync(RewardedClaimRequest) override {
        // The task has already failed instead of the call throwing, so the error surfaces where
        // the claim is awaited.
        return Platform::Async::Task<RewardedAdResult>::FromException(
            std::make_exception_ptr(std::runtime_error("unreadable reward number")));
    }
    Platform::Async::Task<void> RecoverPendingAsync() override { return Platform::Async::CompletedTask(); }
    bool HasBlockingPendingClaim() const override { return false; }
    void OnAppBackgrounded() override {}
    void OnAppResumed() override {}
};

class WatchAdFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test may end with an attempt still running, as the second-attempt test does, and the
        // latch it leaves set would turn the next test's attempt away.
        WatchAdFlow::ResetStatics();
        rig.StartAds();
    }
    void TearDown() override { WatchAdFlow::ResetStatics(); }

    // The callbacks write to the fixture's counters, so two requests made in one test add to the
    // same numbers.
    WatchAdRequest Request(const char* placement = AdPlacementId::MainMenuGemsReward) {
        WatchAdRequest request;
        request.placementId = placement;
        request.onLoadingStart = [this] { ++loadingStarts; };
        request.onLoadingEnd = [this] { ++loadingEnds; };
        request.onToast = [this](const std::string& text) { toasts.push_back(text); };
        return request;
    }

    Testing::AdsManagerTestRig rig;
    int loadingStarts = 0;
    int loadingEnds = 0;
    std::vector<std::string> toasts;
};

TEST_F(WatchAdFlowTest, AWatchedGemOfferProbesShowsClaimsAndReleasesTheLatch) {
    // The first reply answers the check-only probe and the second the claim after the ad; swapped,
    // the probe would read the reward.
    rig.Reply(Claimable);
    rig.Reply(GemsReward);
    auto watch = WatchAdFlow::TryWatchAdWithResult(Request());
    // The latch is taken during the call itself, before the rig has run any pending work.
    EXPECT_TRUE(WatchAdFlow::IsInFlight());
    rig.Settle();
    ASSERT_TRUE(watch.IsCompleted());
    EXPECT_EQ(watch.Result(), RewardedAdResult(true, RewardClaimResolution::Succeeded, 0, 5));
    EXPECT_EQ(rig.SentParams("claimAdReward").front().value("checkOnly", false), true);
    EXPECT_EQ(rig.user->Gem(), 15);
    EXPECT_EQ(loadingStarts, 1);
    EXPECT_EQ(loadingEnds, 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(WatchAdFlow::IsInFlight());
}

TEST_F(WatchAdFlowTest, ASecondAttemptWhileOneRunsIsNotShownWithoutAToastOrCallbacks) {
    // The five-second delay holds the first attempt at its probe while the second one starts.
    rig.Reply(Claimable, 5s);
    auto first = WatchAdFlow::TryWatchAdWithResult(Request());
    rig.Settle();
    auto second = WatchAdFlow::TryWatchAdWithResult(Request(AdPlacementId::ShopGemsReward));
    // No settling is needed: the latch turns the second attempt away before it waits for anything.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), RewardedAdResult::NotShown());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(loadingStarts, 1) << "only the first";
    EXPECT_FALSE(first.IsCompleted());
}

TEST_F(WatchAdFlowTest, ACancelDuringTheProbeEndsNotShownWithOneLoadingEndAndAClearedLatch) {
    rig.Reply(Claimable, 5s);
    Platform::Async::CancellationSource screen;
    WatchAdRequest request = Request();
    request.cancel = screen.Token();
    auto watch = WatchAdFlow::TryWatchAdWithResult(std::move(request));
    rig.Settle();
    EXPECT_FALSE(watch.IsCompleted());
    screen.Cancel();
    rig.Settle();
    ASSERT_TRUE(watch.IsCompleted());
    EXPECT_EQ(watch.Result(), RewardedAdResult::NotShown());
    EXPECT_EQ(loadingEnds, 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(WatchAdFlow::IsInFlight());
    // Lets the delayed probe answer arrive after the cancellation, to show that it neither ends
    // the loading again nor leads to a claim.
    rig.Wait(5s);
    EXPECT_EQ(loadingEnds, 1) << "the abandoned probe's answer is never used";
    EXPECT_EQ(rig.Claims(), 0u);
}

TEST_F(WatchAdFlowTest, TheMatchBonusSkipsTheCooldownWhileOtherOffersToastIt) {
    // 250 s is 4 × 60 + 10, hence the "4m 10s" in the toast below.
    rig.manager->SyncRewardedAdCooldownFromServer(250);
    auto refused = WatchAdFlow::TryWatchAdWithResult(Request());
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result(), RewardedAdResult::NotShown());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Reward ad cooldown: 4m 10s");
    EXPECT_EQ(loadingEnds, 0) << "stopped before loading";

    rig.Reply(Claimable);
    rig.Reply({{"reward", {{"match_bonus", {{"coins", 30}}}, {"coins", 30}}},
               {"wallet", {{"coin", 130}, {"gem", 10}}}});
    WatchAdRequest bonus = Request(AdPlacementId::ResultsMatchBonus);
    bonus.matchBonus = true;
    // The cooldown synced above is still running, so this attempt can only get through by
    // bypassing it.
    bonus.bypassCooldown = true;
    auto watched = WatchAdFlow::TryWatchAdWithResult(std::move(bonus));
    rig.Settle();
    ASSERT_TRUE(watched.IsCompleted());
    EXPECT_TRUE(watched.Result().Shown);
    EXPECT_EQ(watched.Result().MatchBonusCoins, 30);
    // The wallet total from the reply is applied: 130, not 130 plus the 30 granted.
    EXPECT_EQ(rig.user->Coin(), 130);
    EXPECT_EQ(rig.SentParams("claimAdReward").back().value("matchBonus", false), true);
}

TEST_F(WatchAdFlowTest, AClaimThatEndsWithAnErrorSettlesIndeterminateKeepsTheRecordAndFreesTheNextOffer) {
    // The manager looks the claim flow up in its statics, so this replacement takes effect
    // although the ads have already started.
    AdsManager::InstallClaimFlow(std::make_shared<FailingClaims>());
    rig.Reply(Claimable);
    auto watch = WatchAdFlow::TryWatchAdWithResult(Request());
    rig.Settle();
    ASSERT_TRUE(watch.IsCompleted());
    // The ad was seen but the grant is unknown, so the result counts as shown without claiming
    // success.
    EXPECT_EQ(watch.Result(), RewardedAdResult::IndeterminateShown());
    EXPECT_FALSE(WatchAdFlow::IsInFlight());
    EXPECT_EQ(loadingEnds, 1);
    EXPECT_TRUE(rig.manager->PendingRewardClaims().Load()) << "kept for recovery";
    rig.Wait(2s);
    auto next = WatchAdFlow::TryWatchAdWithResult(Request());
    rig.Settle();
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_TRUE(next.Result().Shown) << "later offers are not blocked";
}

TEST_F(WatchAdFlowTest, AnUnclaimableRewardToastsAndNeverShows) {
    rig.Reply({{"message", "daily_limit_reached"}});
    auto watch = WatchAdFlow::TryWatchAdWithResult(Request());
    rig.Settle();
    ASSERT_TRUE(watch.IsCompleted());
    EXPECT_FALSE(watch.Result().Shown);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], WatchAdFlow::RewardUnavailableMessage);
    // The probe runs inside the loading step, so this refusal ends a loading, unlike the cooldown
    // refusal, which comes before it.
    EXPECT_EQ(loadingEnds, 1);
    EXPECT_EQ(rig.Claims(), 0u);
}

}  // namespace
}  // namespace Hobnook::Ads
