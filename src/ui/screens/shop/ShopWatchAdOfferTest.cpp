// The Offers tab's rewarded-ad gem card, driven through the UI.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/flow/WatchAdFlow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/shop/ShopAdsTestKit.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/screens/shop/ShopPopupTestWorld.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::ServerAdsFlags;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Adds ad flags, an analytics recorder and an optional ads kit to the popup world. The kit is
// created only by the test that plays an ad.
class ShopWatchAdOfferTest : public Testing::ShopPopupTestWorld {
protected:
    void TearDown() override {
        // The kit and the flags go before the base world, which owns the scheduler and HTTP fake
        // used while the ads ran.
        ads.reset();
        ServerAdsFlags::Reset();
        ShopPopupTestWorld::TearDown();
    }
    static void Offer(bool adsOn, bool gems, int amount) {
        ServerAdsFlags::SetAdsEnabled(adsOn);
        ServerAdsFlags::SetGenericRewardIsGem(gems);
        ServerAdsFlags::SetRewardGemAmount(amount);
    }
    // Polls up to 200 times at one 0.05 s step each, about ten simulated seconds, so a condition
    // that never comes true fails the test instead of hanging it.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            Settle(0.05f);
        }
        return done();
    }
    // The popup's Offers tab is the button named "OtherTab".
    void OpenOffers() {
        shop = OpenShop();
        ASSERT_EQ(UiDriver::Click("OtherTab"), UiLayer::Document);
        Settle();
    }

    Hobnook::Telemetry::AnalyticsRecorder analytics;
    std::unique_ptr<Testing::ShopAdsTestKit> ads;
    ShopPopup* shop = nullptr;
};

TEST_F(ShopWatchAdOfferTest, TheCardShowsOnlyForAPositiveGemRewardAndIsReportedOncePerVisit) {
    struct Case {
        bool adsOn;
        bool gems;
        int amount;
        bool shown;
    };
    // The first three cases each break one condition: reward kind, amount, ads switch. The visible
    // case is last because its flags stay set for the second half of the test.
    for (const Case& c : {Case{true, false, 5, false}, Case{true, true, 0, false}, Case{false, true, 5, false},
                          Case{true, true, 5, true}}) {
        // Set before the popup opens, since building the card reads the flags.
        Offer(c.adsOn, c.gems, c.amount);
        analytics.Clear();
        OpenOffers();
        EXPECT_EQ(UiDriver::IsShown("WatchAdOffer"), c.shown) << c.adsOn << c.gems << c.amount;
        EXPECT_EQ(UiDriver::IsShown("EmptyState"), !c.shown) << "the empty state stands in for a hidden card";
        EXPECT_EQ(analytics.Count("ad_offer_shown"), c.shown ? 1 : 0) << c.adsOn << c.gems << c.amount;
        shop->HideImmediately();
        // Lets the closed popup finish before the next case opens another.
        Settle(0.5f);
    }
    analytics.Clear();
    OpenOffers();
    EXPECT_EQ(UiDriver::TextOf("WatchAdAmount"), "+5");
    // Many more frames with the card in view must not add a second report.
    Settle(1.0f);
    EXPECT_EQ(analytics.Count("ad_offer_shown"), 1) << "one report for one stretch of visibility";
    ASSERT_EQ(analytics.Last("ad_offer_shown").has_value(), true);
    EXPECT_EQ(analytics.Last("ad_offer_shown")->TextOf("placement_id"), std::optional<std::string>("shop_gems_reward"));
    // Another tab makes the exposure check false, which clears the reported state; coming back
    // then counts as a new visit.
    ASSERT_EQ(UiDriver::Click("GoldTab"), UiLayer::Document);
    Settle();
    ASSERT_EQ(UiDriver::Click("OtherTab"), UiLayer::Document);
    Settle();
    EXPECT_EQ(analytics.Count("ad_offer_shown"), 2) << "leaving the tab re-arms the report";
}

// A shown ad whose claim failed leaves the reward uncertain; the shop re-reads
// the wallet then, but only for the player who watched.
TEST_F(ShopWatchAdOfferTest, AnUncertainClaimRereadsTheWalletOnlyForThePlayerWhoWatched) {
    // The same failed claim runs twice, first with the watcher staying and then with another
    // player signing in during the ad flow.
    for (const bool changePlayer : {false, true}) {
        auto user = SignIn("u1", 10, 10);
        Offer(true, true, 5);
        ads = std::make_unique<Testing::ShopAdsTestKit>();
        ASSERT_NE(ads->Start([this](const std::function<bool()>& done) { return RunUntil(done); }), nullptr);
        OpenOffers();
        http.sent.clear();
        http.Hold("claimAdReward");  // the claimability probe waits
        // The held probe gets its own reply at the release below, so this 500 is what the later
        // claim receives and what leaves the reward uncertain.
        http.Answer("claimAdReward", 500, R"({"message":"server_error"})");
        // Five gems above the local 10, so a balance of 15 can only have come from a re-read.
        http.Answer("getWallet", 200, R"({"wallet":{"coin":10,"gem":15}})");
        ASSERT_EQ(UiDriver::Click("WatchAdButton"), UiLayer::Document);
        Settle(0.1f);
        ASSERT_EQ(http.Held("claimAdReward"), 1);
        EXPECT_TRUE(shop->WatchAdInFlight());
        EXPECT_FALSE(UiDriver::IsShown("WatchAdOffer")) << "the shop steps aside under the ad";
        // A second press during the attempt has to be ignored by the in-flight guard.
        shop->OnWatchAdPressed();
        // The switch comes while the probe is held, after the attempt noted u1 as the watcher, so
        // its later comparison with the current user fails.
        if (changePlayer) {
            SignIn("u2", 0, 0);
        }
        http.Release("claimAdReward", 200, R"({"ads_skins":[],"limits":{}})");
        // Waits for both the shop's attempt and the ad flow to finish, so neither runs on into the
        // next pass.
        ASSERT_TRUE(RunUntil([this] { return !shop->WatchAdInFlight() && !Hobnook::Ads::WatchAdFlow::IsInFlight(); }))
            << changePlayer;
        EXPECT_EQ(http.Count("claimAdReward") >= 2, true) << "the probe, then the claim";
        // This line is written only inside the branch for the same player, so its absence shows
        // that the branch was skipped.
        const bool reread = log.Contains("[ShopPopup] Watch Ad wallet result");
        EXPECT_EQ(reread, !changePlayer) << changePlayer;
        if (!changePlayer) {
            EXPECT_EQ(user->Gem(), 15) << "the wallet as the server has it";
        } else {
            EXPECT_EQ(user->Gem(), 10) << "nothing re-read for the player who left";
        }
        EXPECT_TRUE(UiDriver::IsShown("WatchAdOffer")) << "the shop is back";
        shop->HideImmediately();
        Settle(0.5f);
        ads.reset();
        // Otherwise the second pass would find the wallet line logged by the first.
        log.Clear();
    }
}

}  // namespace
}  // namespace HN::UI::Screens
