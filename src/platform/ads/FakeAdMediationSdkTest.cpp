/*
 * Checks the fake ad SDK through its public interface: scripted loads and shows, start-up,
 * consent, fired events and impressions. Tests in worker mode wait for the delivery before they
 * read what the callbacks wrote, whereas those in inline mode can look as soon as the call
 * returns. Callbacks turn what they hear into short texts, so an expected order is one list to
 * compare.
 */
#include "platform/ads/FakeAdMediationSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace Platform::Ads {
namespace {

using std::chrono::milliseconds;
// An upper limit for a stuck worker, not a delay: the wait ends as soon as the queue has been
// delivered.
constexpr milliseconds SafetyTimeout(5000);

// Collects what an ad reports, from whichever thread it comes.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> events;
    // Atomic because Add writes it before taking the mutex. It starts true and one event off the
    // worker turns it false for good.
    std::atomic<bool> allOnWorker{true};

    void Add(FakeAdMediationSdk& sdk, std::string event) {
        if (!sdk.Delivery().OnWorkerThread()) {
            allOnWorker = false;
        }
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
};

// Builds a listener that writes each callback to the log as text. It captures sdk and log by
// reference, so both must live until the last callback has run; the tests ensure this by waiting
// for the delivery.
RewardedListener Listen(FakeAdMediationSdk& sdk, EventLog& log) {
    RewardedListener listener;
    listener.loaded = [&](const AdInfo& info) { log.Add(sdk, "loaded:" + info.auctionId); };
    listener.loadFailed = [&](const std::optional<AdError>& error) {
        log.Add(sdk, "loadFailed:" + (error ? std::to_string(error->code) : std::string("none")));
    };
    listener.displayed = [&](const AdInfo&) { log.Add(sdk, "displayed"); };
    listener.displayFailed = [&](const std::string& error) { log.Add(sdk, "displayFailed:" + error); };
    listener.rewarded = [&](const std::optional<AdReward>& reward, const AdInfo&) {
        // The default reward gives "rewarded:reward:1", and a reward event without data gives
        // "rewarded:none".
        log.Add(sdk, "rewarded:" + (reward ? reward->name + ":" + std::to_string(reward->amount) : "none"));
    };
    listener.clicked = [&](const AdInfo&) { log.Add(sdk, "clicked"); };
    listener.closed = [&](const AdInfo&) { log.Add(sdk, "closed"); };
    return listener;
}

// Runs each case through a load and a show on a fresh SDK, so scripts and recorded calls do not
// carry over.
TEST(FakeAdMediationSdk, RewardedAdFollowsItsScriptedOutcomesOnTheWorkerThread) {
    struct Case {
        const char* name;
        FakeLoadOutcome load;
        FakeShowOutcome show;
        std::vector<std::string> events;
    };
    FakeShowOutcome late;
    late.rewardBeforeClose = false;
    late.clicked = true;
    FakeShowOutcome noReward;
    noReward.reward = std::nullopt;
    FakeShowOutcome failing;
    failing.kind = FakeShowOutcome::Kind::DisplayFails;
    failing.displayError = "renderer lost";
    // Empty braces keep the default outcome, which is why those cases expect "auction-1". The load
    // lists set loads, auctionId and error, and leave answers at true.
    const Case cases[] = {
        {"rewarded then closed",
         {true, "auction-7", std::nullopt},
         {},
         {"loaded:auction-7", "displayed", "rewarded:reward:1", "closed"}},
        {"closed then rewarded",
         {},
         late,
         {"loaded:auction-1", "displayed", "clicked", "closed", "rewarded:reward:1"}},
        {"reward without data", {}, noReward, {"loaded:auction-1", "displayed", "rewarded:none", "closed"}},
        {"display fails", {}, failing, {"loaded:auction-1", "displayFailed:renderer lost"}},
        {"no fill",
         {false, "", AdError{AdError::NoFill, "no fill"}},
         {},
         {"loadFailed:509", "displayFailed:the ad is not ready"}},
        {"load fails without error",
         {false, "", std::nullopt},
         {},
         {"loadFailed:none", "displayFailed:the ad is not ready"}},
    };
    for (const Case& c : cases) {
        FakeAdMediationSdk sdk;
        sdk.SetLoadOutcome("rw-unit", c.load);
        sdk.SetShowOutcome("rw-unit", c.show);
        EventLog log;
        std::shared_ptr<IRewardedAd> ad = sdk.CreateRewarded("rw-unit");
        ad->SetListener(Listen(sdk, log));
        ad->Load();
        ASSERT_TRUE(sdk.Delivery().WaitUntilDelivered(SafetyTimeout)) << c.name;
        // Comparing with loads alone is enough, because no case here leaves a load unanswered.
        EXPECT_EQ(ad->IsReady(), c.load.loads) << c.name;
        // Shown even after a failed load, to get the "not ready" display failure that the last two
        // cases expect.
        ad->Show("shop_coins");
        ASSERT_TRUE(sdk.Delivery().WaitUntilDelivered(SafetyTimeout)) << c.name;
        EXPECT_FALSE(ad->IsReady()) << c.name << ": a shown ad must be loaded again";
        // Read without the log's mutex, which works because the wait above has seen the worker
        // finish.
        EXPECT_EQ(log.events, c.events) << c.name;
        EXPECT_TRUE(log.allOnWorker) << c.name;
        EXPECT_EQ(sdk.Calls().back(), "rewarded.show:rw-unit:shop_coins") << c.name;
    }
}

// Inline delivery runs the handlers inside Init, so their effects can be compared without waiting.
TEST(FakeAdMediationSdk, StartUpConsentAndThrowingShow) {
    FakeAdMediationSdk sdk(CallbackDelivery::Mode::Inline);
    std::vector<std::string> seen;
    const std::uint64_t removed = sdk.AddInitSucceededHandler([&] { seen.push_back("removed handler"); });
    sdk.AddInitSucceededHandler([&] { seen.push_back("succeeded"); });
    sdk.AddInitFailedHandler([&](const std::string& error) { seen.push_back("failed:" + error); });
    sdk.RemoveHandler(removed);
    sdk.SetConsent(false);
    sdk.Init("app-key", std::nullopt);
    // Set between the two Init calls, so the first succeeds and the second fails; a removed
    // handler must be heard in neither.
    sdk.SetInitFailure("bad app key");
    sdk.Init("app-key", std::string("user-9"));
    EXPECT_EQ(seen, (std::vector<std::string>{"succeeded", "failed:bad app key"}));
    // An unset consent would not equal false, so this also proves that a value was stored.
    EXPECT_EQ(sdk.Consent(), false);

    FakeShowOutcome throws;
    throws.kind = FakeShowOutcome::Kind::Throws;
    sdk.SetShowOutcome("int-unit", throws);
    std::shared_ptr<IInterstitialAd> interstitial = sdk.CreateInterstitial("int-unit");
    // The load succeeds by default and no listener is set, so the exception below comes from the
    // script and not from a missing ad.
    interstitial->Load();
    EXPECT_THROW(interstitial->Show(), std::runtime_error);
    // Adding and removing handlers leaves no entry, while the show that threw does.
    EXPECT_EQ(sdk.Calls(),
              (std::vector<std::string>{"consent:false", "init:app-key:", "init:app-key:user-9",
                                        "interstitial.create:int-unit", "interstitial.load:int-unit",
                                        "interstitial.show:int-unit"}));
}

TEST(FakeAdMediationSdk, ASilentShowReportsNothingUntilTheTestFiresAnEventOfTheNewestObject) {
    FakeAdMediationSdk sdk(CallbackDelivery::Mode::Inline);
    FakeShowOutcome silent;
    silent.kind = FakeShowOutcome::Kind::Silent;
    sdk.SetShowOutcome("unit", silent);
    // Scripting an outcome does not create a firer; setting a listener does.
    EXPECT_FALSE(sdk.EventFirer("unit"));
    std::vector<std::string> seen;
    // The name is captured by value because the callbacks outlive this call; seen is shared by
    // reference.
    auto listen = [&seen](const std::string& name) {
        RewardedListener listener;
        listener.displayed = [&seen, name](const AdInfo&) { seen.push_back(name + ":displayed"); };
        listener.rewarded = [&seen, name](const std::optional<AdReward>&, const AdInfo&) {
            seen.push_back(name + ":rewarded");
        };
        listener.closed = [&seen, name](const AdInfo&) { seen.push_back(name + ":closed"); };
        return listener;
    };
    std::shared_ptr<IRewardedAd> first = sdk.CreateRewarded("unit");
    first->SetListener(listen("first"));
    // Fetched before the second ad sets its listener, which replaces the entry for this unit.
    const FakeAdEventFirer firstFirer = sdk.EventFirer("unit");
    first->Load();
    first->Show("placement");
    EXPECT_TRUE(seen.empty());
    // A silent show reports nothing, yet it uses up the load like other shows.
    EXPECT_FALSE(first->IsReady());

    std::shared_ptr<IRewardedAd> second = sdk.CreateRewarded("unit");
    second->SetListener(listen("second"));
    sdk.EventFirer("unit")(FakeAdEvent::Displayed);
    firstFirer(FakeAdEvent::Rewarded);
    sdk.EventFirer("unit")(FakeAdEvent::Closed);
    EXPECT_EQ(seen, (std::vector<std::string>{"second:displayed", "first:rewarded", "second:closed"}));
}

TEST(FakeAdMediationSdk, ImpressionRevenueAndAThrowingListener) {
    // Created before the impression is fired, so that it is there when the worker logs the
    // exception.
    Engine::LogCapture capture;
    FakeAdMediationSdk sdk;
    std::optional<double> revenue;
    std::string network;
    // Registered first and therefore delivered first, so the second handler is heard only if the
    // worker survives the exception.
    const std::uint64_t throwing =
        sdk.AddImpressionHandler([](const ImpressionData&) { throw std::runtime_error("listener broke"); });
    sdk.AddImpressionHandler([&](const ImpressionData& data) {
        revenue = data.revenue;
        network = data.adNetwork;
    });
    ImpressionData data;
    data.adNetwork = "network-a";
    data.revenue = 0.0125;
    sdk.FireImpression(data);
    ASSERT_TRUE(sdk.Delivery().WaitUntilDelivered(SafetyTimeout));
    EXPECT_TRUE(capture.Contains("listener broke", Engine::LogLevel::Error));
    EXPECT_EQ(network, "network-a") << "the other handler still heard it";

    // The delivery thread lives on after a throwing listener: deliver again.
    network.clear();
    sdk.RemoveHandler(throwing);
    sdk.FireImpression(data);
    ASSERT_TRUE(sdk.Delivery().WaitUntilDelivered(SafetyTimeout));
    EXPECT_EQ(network, "network-a");
    // A missing revenue would turn into 0 here and fail the comparison.
    EXPECT_DOUBLE_EQ(revenue.value_or(0), 0.0125);
}

}  // namespace
}  // namespace Platform::Ads
