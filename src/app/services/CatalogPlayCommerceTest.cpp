/*
 * Tests the catalog's ad settings and the map-pass ad flow against a rig with queued server
 * replies and a recording ad SDK. Each flow test queues its replies, starts the watch, lets the
 * rig settle and then reads the finished task.
 */
#include "app/services/CatalogPlayCommerce.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManagerTestRig.h"
#include "ads/rules/ServerAdsFlags.h"

namespace Hobnook::App {
namespace {

using nlohmann::json;

const json Claimable = {{"ads_skins", json::array()}, {"limits", json::object()}};

// The ad settings and the watch flow are static and would leak from one test into the next, so the
// fixture resets them around each test.
class CatalogPlayCommerceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ads::WatchAdFlow::ResetStatics();
        rig.StartAds();
    }
    void TearDown() override {
        Ads::WatchAdFlow::ResetStatics();
        Config::ServerAdsFlags::SetMapAdPassEnabled(false);
        Config::ServerAdsFlags::SetMapAdPassSeconds(Config::ServerAdsFlags::DefaultMapAdPassSeconds);
    }

    std::function<void()> Start() {
        return [this] { ++loadingStarts; };
    }
    std::function<void()> End() {
        return [this] { ++loadingEnds; };
    }

    Ads::Testing::AdsManagerTestRig rig;
    CatalogPlayCommerce commerce;
    int loadingStarts = 0;
    int loadingEnds = 0;
};

TEST_F(CatalogPlayCommerceTest, ThePassFollowsTheServersSwitchesAndLength) {
    EXPECT_TRUE(commerce.AreAdsEnabled());
    EXPECT_FALSE(commerce.IsMapAdPassEnabled()) << "off until the server turns it on";
    // 86400 seconds is 24 hours, the length in force before a server value is set.
    EXPECT_EQ(commerce.MapAdPassSeconds(), 86400);
    Config::ServerAdsFlags::SetMapAdPassEnabled(true);
    Config::ServerAdsFlags::SetMapAdPassSeconds(600);
    EXPECT_TRUE(commerce.IsMapAdPassEnabled());
    EXPECT_EQ(commerce.MapAdPassSeconds(), 600);
    Ads::AdsManager::UseAdsFeature = false;
    EXPECT_FALSE(commerce.AreAdsEnabled());
    // TearDown does not restore this static flag, so the test does. The checks above are EXPECTs,
    // which do not end the test early, so this line is reached.
    Ads::AdsManager::UseAdsFeature = true;
}

TEST_F(CatalogPlayCommerceTest, AWatchedAdClaimsTheMapsPass) {
    // Replies are queued before the watch starts and in the order they are used: first the status,
    // then the claim's answer with the pass expiry.
    rig.Reply(Claimable);
    rig.Reply(
        {{"reward", {{"map_pass", {{"expires_at", 1800003600}}}}}, {"wallet", {{"coin", 100}, {"gem", 10}}}});
    auto watch = commerce.WatchMapAdPassAsync("m1", Start(), End());
    rig.Settle();
    ASSERT_TRUE(watch.IsSucceeded());
    EXPECT_TRUE(watch.Result().Granted);
    EXPECT_EQ(watch.Result().ExpiresAtUtc, 1800003600);
    EXPECT_EQ(loadingStarts, 1);
    EXPECT_EQ(loadingEnds, 1);
    const std::vector<json> claims = rig.SentParams("claimAdReward");
    // An ASSERT, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(claims.empty());
    EXPECT_EQ(claims.back().value("mapId", ""), "m1");
    EXPECT_EQ(rig.Claims(), 1u);
    const std::vector<std::string> calls = rig.sdk->Calls();
    // rfind with position 0 tests for a prefix, so calls that merely contain the text further on
    // are not counted.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("rewarded.show:", 0) == 0; }),
              1)
        << "one rewarded ad shown";
}

// The server refuses with a cooldown. The task still succeeds, because a refusal is an ordinary
// result: not granted, and no claim sent.
TEST_F(CatalogPlayCommerceTest, AnAdThatIsNotShownGrantsNothing) {
    rig.Reply({{"message", "cooldown_active"}, {"retry_after_seconds", 30}});
    auto watch = commerce.WatchMapAdPassAsync("m1", Start(), End());
    rig.Settle();
    ASSERT_TRUE(watch.IsSucceeded());
    EXPECT_FALSE(watch.Result().Granted);
    EXPECT_EQ(rig.Claims(), 0u);
}

}  // namespace
}  // namespace Hobnook::App
