/*
 * Runs the ads manager against a fake mediation SDK and checks its start-up, rewarded,
 * interstitial and voice behaviour on a test clock. SetUp installs the environment, SDK, claim
 * flow, persistence and player before it asks for the manager, and TearDown destroys the manager
 * before it resets the statics. A typical test calls StartAds, sets how the SDK answers, starts a
 * show and then drives it with Settle, Wait and Fire. SDK answers arrive on a worker thread and
 * are handled only when a frame runs, so results are read after settling. The fake's call list
 * shows what reached the SDK.
 */
#include "ads/manager/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/consent/AdsConsentGate.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "net/voice/FakeVoiceChatService.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/ads/FakeConsentService.h"
#include "platform/async/TestScheduler.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "profile/UserData.h"

namespace Hobnook::Ads {
namespace {

using Platform::Ads::FakeAdEvent;
using Platform::Ads::FakeAdMediationSdk;
using Platform::Ads::FakeLoadOutcome;
using Platform::Ads::FakeShowOutcome;
using Policy = Config::AdsMediationIdPolicy;
using namespace std::chrono_literals;

constexpr const char* RewardedUnit = "rewarded-unit";
constexpr const char* InterstitialUnit = "interstitial-unit";

// The claim side as the next step builds it: records each request, checks it runs on the main
// thread and answers with a set result.
class RecordingClaimFlow : public IRewardClaimFlow {
public:
    // The id is taken when the fixture is built, on the thread that later runs the frames, so a
    // claim started straight from the SDK's worker fails the check in ClaimRewardedAsync.
    explicit RecordingClaimFlow(std::thread::id mainThread) : _mainThread(mainThread) {}

    // Uses EXPECT because ASSERT would need a void function. The returned task is already
    // complete, so a show that earned its reward can finish within the same Settle.
    Platform::Async::Task<RewardedAdResult> ClaimRewardedAsync(RewardedClaimRequest request) override {
        EXPECT_EQ(std::this_thread::get_id(), _mainThread);
        requests.push_back(std::move(request));
        return Platform::Async::FromResult(answer);
    }
    Platform::Async::Task<void> RecoverPendingAsync() override {
        ++recoveries;
        return Platform::Async::CompletedTask();
    }
    // With false here, a claim left in the persistence by one show does not stop the next one,
    // which tests with two shows rely on.
    bool HasBlockingPendingClaim() const override { return false; }
    void OnAppBackgrounded() override {}
    void OnAppResumed() override {}

    std::vector<RewardedClaimRequest> requests;
    // The values are distinct from those of NotShown and of a failed claim, so a test that
    // compares the whole result proves that this answer was passed through unchanged.
    RewardedAdResult answer{true, RewardClaimResolution::Succeeded, 10, 2};
    int recoveries = 0;

private:
    std::thread::id _mainThread;
};

// The SDK answers on its worker thread; the test's thread is the main thread that runs frames.
class AdsManagerTest : public ::testing::Test {
protected:
    // Everything is installed before Instance is first called, so the manager starts with the
    // fakes in place. A new SDK is made each time because some tests run TearDown and SetUp again
    // in a loop, and their call counts must start from zero. The scheduler, log, claims and
    // closedEvents are not renewed by this.
    void SetUp() override {
        sdk = std::make_shared<FakeAdMediationSdk>();
        AdsManager::ResetStatics();
        AdsConsentGate::ResetStatics();
        Config::ServerAdsFlags::SetAdsEnabled(true);
        environment->Set(Policy::AppKeyVariable, "app-key");
        environment->Set(Policy::AppKeyAndroidVariable, "app-key");
        environment->Set(Policy::RewardedAndroidVariable, RewardedUnit);
        environment->Set(Policy::InterstitialAndroidVariable, InterstitialUnit);
        AdsManager::InstallEnvironment(environment);
        AdsManager::InstallSdk(sdk);
        AdsManager::InstallClaimFlow(claims);
        AdsManager::InstallClaimPersistence(std::make_shared<MemoryPendingRewardClaimPersistence>());
        Save::UserData::SetCurrentUser(std::make_shared<Save::UserData>("uid-1", "Cook", "m"));
        manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The subscription belongs to this manager instance, so it has to be made again after each
        // SetUp. It also checks that the close is announced on the main thread and not on the
        // SDK's worker.
        manager->RewardedAdClosed.Subscribe([this] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++closedEvents;
        });
    }
    // The manager goes first, then the worker is given time to finish its deliveries, and only
    // then are the statics cleared. Clearing them earlier could let a late answer meet half-reset
    // state. Existing is used instead of Instance so that a manager is not created just to be
    // destroyed.
    void TearDown() override {
        if (AdsManager* existing = AdsManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
        sdk->Delivery().WaitUntilDelivered(5000ms);
        AdsManager::ResetStatics();
        AdsConsentGate::ResetStatics();
        Config::ServerAdsFlags::SetAdsEnabled(std::nullopt);
        Net::Voice::VoiceChat::SetActive(nullptr);
        Save::UserData::SetCurrentUser(nullptr);
        Platform::Engine::Application::Reset();
    }

    // The service must be installed before consent is gathered, and the frames let the answer take
    // effect before a caller goes on to Init. A failed ASSERT leaves only this helper, not the
    // calling test.
    void GrantConsent() {
        consent->SetCanRequestAds(true);
        AdsConsentGate::InstallConsentService(consent);
        AdsConsentGate::Instance()->GatherConsent([](bool) {});
        runtime.RunFrames(3);
        ASSERT_TRUE(AdsConsentGate::CanInitializeAds());
    }

    // Lets the worker deliver and the frames and timers settle, round by round.
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(sdk->Delivery().WaitUntilDelivered(5000ms));
            runtime.RunFrame();
            scheduler.RunUntilIdle();
        }
    }
    // The whole span passes before SDK answers are handled. A timer armed by such an answer
    // therefore counts from the end of the span, and a chain of reloads has to be stepped through
    // with several waits.
    void Wait(std::chrono::milliseconds span) {
        scheduler.Advance(span);
        Settle();
    }
    void StartAds() {
        GrantConsent();
        manager->Init();
        Settle();
        ASSERT_TRUE(manager->IsInitialized());
    }
    // Looks up the firer on each call, so the event goes to the ad object that is current for the
    // unit. To send an event from an older object, a test must keep that object's firer itself.
    void Fire(const char* unit, FakeAdEvent event) {
        const Platform::Ads::FakeAdEventFirer firer = sdk->EventFirer(unit);
        ASSERT_TRUE(firer);
        firer(event);
        Settle();
    }
    // Matches from the start of the entry, so "init:" counts start-ups with whatever key, while
    // "init:app-key" counts only those whose entry begins with that key.
    std::size_t CallCount(const std::string& prefix) const {
        const std::vector<std::string> calls = sdk->Calls();
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    // The show call is accepted but no events follow, which leaves the test to fire Displayed,
    // Rewarded and Closed at the moments it wants. The setting stays on the unit until another
    // outcome is set.
    void SilentShows(const char* unit) {
        FakeShowOutcome outcome;
        outcome.kind = FakeShowOutcome::Kind::Silent;
        sdk->SetShowOutcome(unit, outcome);
    }

    // Declared before claims, whose initializer reads it; members are initialized in the order of
    // declaration.
    std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<FakeAdMediationSdk> sdk = std::make_shared<FakeAdMediationSdk>();
    std::shared_ptr<Platform::Ads::FakeConsentService> consent =
        std::make_shared<Platform::Ads::FakeConsentService>(Platform::Ads::CallbackDelivery::Mode::Inline);
    std::shared_ptr<Platform::Device::FakeEnvironment> environment =
        std::make_shared<Platform::Device::FakeEnvironment>();
    std::shared_ptr<RecordingClaimFlow> claims = std::make_shared<RecordingClaimFlow>(mainThread);
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
    Platform::Engine::LogCapture log;
    AdsManager* manager = nullptr;
    int closedEvents = 0;
};

// ----- start-up -----

TEST_F(AdsManagerTest, EachRefusedGateStartsNothingAndALaterInitStarts) {
    enum class Gate { Consent, ServerSwitch, PlaceholderIds };
    for (Gate gate : {Gate::Consent, Gate::ServerSwitch, Gate::PlaceholderIds}) {
        SCOPED_TRACE(static_cast<int>(gate));
        // Each pass needs a manager that has never started, so the fixture is rebuilt inside the
        // test. TearDown comes first because the framework has already run SetUp once.
        TearDown();
        SetUp();
        if (gate != Gate::Consent) {
            GrantConsent();
        }
        if (gate == Gate::ServerSwitch) {
            Config::ServerAdsFlags::SetAdsEnabled(false);
        }
        if (gate == Gate::PlaceholderIds) {
            environment->Set(Policy::InterstitialAndroidVariable, "");
        }
        manager->Init();
        Settle();
        EXPECT_EQ(CallCount("init:"), 0u);
        // A refused Init must not leave the started mark behind, or the second Init below would be
        // taken for a repeat and do nothing.
        EXPECT_FALSE(manager->InitStarted());

        // Restores all three conditions whichever one was missing, so the same code serves every
        // pass.
        GrantConsent();
        Config::ServerAdsFlags::SetAdsEnabled(true);
        environment->Set(Policy::InterstitialAndroidVariable, InterstitialUnit);
        manager->Init();
        Settle();
        EXPECT_EQ(CallCount("init:"), 1u);
        EXPECT_TRUE(manager->IsInitialized());
    }
}

TEST_F(AdsManagerTest, ADoubleInitStartsOnceAndTheResultLandsOnTheMainThreadInTheNextFrame) {
    GrantConsent();
    manager->Init();
    manager->Init();
    // Waits for the worker only. Settle would also run a frame and so hide the gap between
    // delivery and handling that the next check looks at.
    ASSERT_TRUE(sdk->Delivery().WaitUntilDelivered(5000ms));
    EXPECT_FALSE(manager->IsInitialized());  // delivered on the worker, not yet handled
    runtime.RunFrame();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(CallCount("init:app-key"), 1u);
    Settle();
    // The interstitial preloads at start-up; the rewarded ad waits until one is asked for.
    EXPECT_EQ(CallCount("interstitial.load:interstitial-unit"), 1u);
    EXPECT_EQ(CallCount("rewarded.load:"), 0u);
}

TEST_F(AdsManagerTest, AStartUpFailureAllowsARetry) {
    GrantConsent();
    sdk->SetInitFailure("no network");
    manager->Init();
    Settle();
    EXPECT_FALSE(manager->IsInitialized());
    // The failure clears the started mark; without that the retry below would be ignored as a
    // second Init.
    EXPECT_FALSE(manager->InitStarted());
    EXPECT_TRUE(log.Contains("no network", Platform::Engine::LogLevel::Error));

    sdk->SetInitFailure(std::nullopt);
    manager->Init();
    Settle();
    EXPECT_TRUE(manager->IsInitialized());
    // The count includes the failed attempt, so two entries mean one failure and one successful
    // retry.
    EXPECT_EQ(CallCount("init:"), 2u);
}

// ----- rewarded -----

TEST_F(AdsManagerTest, ARewardedAdLoadsOnDemandShowsAndClaimsItsReward) {
    StartAds();
    auto show = manager->ShowRewardedAdWithResult("skin_7");
    Settle();
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Succeeded, 10, 2));
    const std::vector<std::string> calls = sdk->Calls();
    // The positions of both calls in the SDK's list are compared, since the ad has to be loaded
    // before it can be presented.
    const auto load = std::find(calls.begin(), calls.end(), "rewarded.load:rewarded-unit");
    const auto present =
        std::find(calls.begin(), calls.end(), "rewarded.show:rewarded-unit:rewarded_default");
    ASSERT_NE(load, calls.end());
    EXPECT_LT(load, present);
    ASSERT_EQ(claims->requests.size(), 1u);
    EXPECT_EQ(claims->requests[0].skinId, std::optional<std::string>("skin_7"));
    // The claim id is 32 lowercase hexadecimal digits, with no dashes or capitals.
    EXPECT_EQ(claims->requests[0].claimId.size(), 32u);
    EXPECT_EQ(claims->requests[0].claimId.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The reward was kept for the signed-in player before the claim was handed on.
    const std::optional<PendingRewardClaimRecord> stored = manager->PendingRewardClaims().Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ClaimId, claims->requests[0].claimId);
    EXPECT_EQ(stored->Uid, "uid-1");
    EXPECT_EQ(stored->SkinId, std::optional<std::string>("skin_7"));
    EXPECT_EQ(stored->State, "rewarded");
    EXPECT_EQ(stored->ProcessSessionId, manager->ProcessSessionId());
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(manager->IsShowingRewardedAd());
}

// No time passes in this test, so a completed task proves that the failed load ended the wait and
// not its ten-second limit.
TEST_F(AdsManagerTest, ALoadFailureDuringTheWaitGivesNotShownAtOnce) {
    StartAds();
    sdk->SetLoadOutcome(RewardedUnit, FakeLoadOutcome{false, "", Platform::Ads::AdError{3, "bad request"}});
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult::NotShown());
}

TEST_F(AdsManagerTest, ALoadThatNeverAnswersGivesNotShownAfterTenSeconds) {
    StartAds();
    FakeLoadOutcome silent;
    // The load is requested but neither success nor failure comes back, which leaves the time
    // limit as the only way out.
    silent.answers = false;
    sdk->SetLoadOutcome(RewardedUnit, silent);
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    // The limit is pinned from both sides: 9999 ms is still waiting, and one more millisecond
    // makes the ten seconds.
    Wait(9999ms);
    EXPECT_FALSE(show.IsCompleted());
    Wait(1ms);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult::NotShown());
    EXPECT_TRUE(log.Contains("Failed to load rewarded ad for showing", Platform::Engine::LogLevel::Error));
}

TEST_F(AdsManagerTest, FailedLoadsBackOffAndStopAfterThreeReloads) {
    StartAds();
    // Ordinary errors: reloads 1, 2 and 4 s apart, then none.
    sdk->SetLoadOutcome(RewardedUnit, FakeLoadOutcome{false, "", Platform::Ads::AdError{3, "bad request"}});
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    EXPECT_EQ(CallCount("rewarded.load:"), 1u);
    // Each pair is a span to wait and the total number of loads expected after it. Just before a
    // reload the count is unchanged, and 1 ms later it grows: the reloads fall at 1 s, 3 s and 7
    // s, which makes four loads with the first. The last 1000 s show that no further one is armed.
    const std::pair<std::chrono::milliseconds, std::size_t> steps[] = {
        {999ms, 1}, {1ms, 2}, {1999ms, 2}, {1ms, 3}, {3999ms, 3}, {1ms, 4}, {1000s, 4}};
    for (const auto& [span, loads] : steps) {
        Wait(span);
        EXPECT_EQ(CallCount("rewarded.load:"), loads);
    }
}

// Error 509 takes the slower schedule, unlike error 3 in the test above. The failure at 0 s arms 0
// + 15, the one at 1 s arms 1 + 30 and the one at 15 s arms 15 + 60, which gives the reloads at
// 15, 31 and 75 s.
TEST_F(AdsManagerTest, NoFillReloadsAfterFifteenThirtyAndSixtySecondsAndTheFourthGivesUp) {
    StartAds();
    sdk->SetLoadOutcome(RewardedUnit, FakeLoadOutcome{false, "", Platform::Ads::AdError{509, "no fill"}});
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    for (int second = 0; second < 200; ++second) {
        Wait(1s);  // each reload's answer is handled before the next timer is due
    }
    // Loads at 0, 1 (the replacement object after the attempt), 15, 31 and 75 s; the fourth
    // failure already gave up, the 75 s reload was armed by the third, and none follows.
    EXPECT_EQ(CallCount("rewarded.load:"), 5u);
    Wait(1000s);
    EXPECT_EQ(CallCount("rewarded.load:"), 5u);
    for (const char* text :
         {"Retry 1/3 in 15s.", "Retry 2/3 in 30s.", "Retry 3/3 in 60s.", "Retry limit reached."}) {
        EXPECT_TRUE(log.Contains(text, Platform::Engine::LogLevel::Warning)) << text;
    }
}

// The reward event may come after the close, so the manager holds the result open for five
// seconds. When none comes, the ad still counts as shown but the claim as failed, which differs
// from NotShown.
TEST_F(AdsManagerTest, ClosedWithoutARewardFailsFiveSecondsAfterTheClose) {
    StartAds();
    SilentShows(RewardedUnit);
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    Fire(RewardedUnit, FakeAdEvent::Displayed);
    Fire(RewardedUnit, FakeAdEvent::Closed);
    // Fire does not move the clock, so this span is counted exactly from the close: 4999 + 1 =
    // 5000 ms.
    Wait(4999ms);
    EXPECT_FALSE(show.IsCompleted());
    Wait(1ms);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), RewardedAdResult(true, RewardClaimResolution::Failed));
    EXPECT_TRUE(claims->requests.empty());
}

// Three seconds lie inside the five-second window after the close. The reward ends the wait at
// once, so the remaining two seconds need not pass.
TEST_F(AdsManagerTest, ARewardThreeSecondsAfterTheCloseStillClaims) {
    StartAds();
    SilentShows(RewardedUnit);
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    Fire(RewardedUnit, FakeAdEvent::Displayed);
    Fire(RewardedUnit, FakeAdEvent::Closed);
    Wait(3s);
    Fire(RewardedUnit, FakeAdEvent::Rewarded);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result().ClaimResolution, RewardClaimResolution::Succeeded);
    EXPECT_EQ(claims->requests.size(), 1u);
}

// A show that was never displayed is given up after 45 s, and one that was displayed after 180 s,
// since a real ad needs time to play. Each limit is checked 1 ms before and exactly when it falls
// due.
TEST_F(AdsManagerTest, WatchdogsFreeAStuckShowAt45sAnd180s) {
    struct Case {
        bool displayed;
        std::chrono::milliseconds limit;
    };
    for (const Case& c : {Case{false, 45s}, Case{true, 180s}}) {
        SCOPED_TRACE(c.limit.count());
        TearDown();
        SetUp();
        StartAds();
        SilentShows(RewardedUnit);
        auto show = manager->ShowRewardedAdWithResult();
        Settle();
        if (c.displayed) {
            Fire(RewardedUnit, FakeAdEvent::Displayed);
        }
        Wait(c.limit - 1ms);
        EXPECT_TRUE(manager->IsShowingRewardedAd());
        Wait(1ms);
        EXPECT_FALSE(manager->IsShowingRewardedAd());
        ASSERT_TRUE(show.IsCompleted());
        // Nothing was earned, so even the pass in which the ad was displayed ends as NotShown.
        EXPECT_EQ(show.Result(), RewardedAdResult::NotShown());
        EXPECT_TRUE(log.Contains("Rewarded watchdog fired - forcing recovery (earned=False)"));
    }
}

TEST_F(AdsManagerTest, CallbacksOfARetiredAdObjectAreDropped) {
    StartAds();
    SilentShows(RewardedUnit);
    auto first = manager->ShowRewardedAdWithResult();
    Settle();
    // Kept from the first object on purpose. Fire would look up the replacement later on and could
    // not send events from the old one.
    const Platform::Ads::FakeAdEventFirer retired = sdk->EventFirer(RewardedUnit);
    Fire(RewardedUnit, FakeAdEvent::Displayed);
    Fire(RewardedUnit, FakeAdEvent::Closed);
    // The first show closed without a reward, so its five-second window must run out before the
    // task completes.
    Wait(5s);
    ASSERT_TRUE(first.IsCompleted());
    Wait(2s);  // the replacement object is made and loaded
    ASSERT_EQ(CallCount("rewarded.destroy:"), 1u);

    auto second = manager->ShowRewardedAdWithResult();
    Settle();
    ASSERT_TRUE(manager->IsShowingRewardedAd());
    // Late events of the first ad arrive while the second is on screen. If they were accepted, the
    // second show would be claimed and closed without having earned anything.
    retired(FakeAdEvent::Rewarded);
    retired(FakeAdEvent::Closed);
    Settle();
    EXPECT_TRUE(manager->IsShowingRewardedAd());
    EXPECT_TRUE(claims->requests.empty());
    // The single event is from the first ad's own close; the retired Closed must not add another.
    EXPECT_EQ(closedEvents, 1);

    // The same two events from the current object do count, which shows that it is the object and
    // not the kind of event that is filtered.
    Fire(RewardedUnit, FakeAdEvent::Rewarded);
    Fire(RewardedUnit, FakeAdEvent::Closed);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().ClaimResolution, RewardClaimResolution::Succeeded);
}

TEST_F(AdsManagerTest, CooldownTextsAndTheServerNeverShortensIt) {
    StartAds();
    AdsManager::RewardedCooldownSecondsProvider = [] { return 60; };
    std::vector<std::int32_t> started;
    int finished = 0;
    manager->RewardedAdCooldownStarted.Subscribe([&](std::int32_t seconds) { started.push_back(seconds); });
    manager->RewardedAdCooldownFinished.Subscribe([&] { ++finished; });
    EXPECT_EQ(manager->GetRewardedCooldownRemainingText(), "0s");
    manager->StartRewardedAdCooldown();
    EXPECT_EQ(manager->GetRewardedCooldownRemainingText(), "1m 0s");
    // After 1.8 s there are 58.2 s left, and the text shows 59s, so the remaining time is rounded
    // up to whole seconds.
    Wait(1800ms);
    EXPECT_EQ(manager->GetRewardedCooldownRemainingText(), "59s");

    // Ten seconds is less than the 58.2 s still to run, so the call changes nothing and raises no
    // second started event.
    manager->SyncRewardedAdCooldownFromServer(10);
    EXPECT_EQ(manager->GetRewardedCooldownRemainingSeconds(), 59);
    EXPECT_EQ(started, std::vector<std::int32_t>{60});

    // While the cooldown runs, a show is refused before the SDK is asked, hence no show call in
    // the list.
    auto onCooldown = manager->ShowRewardedAdWithResult();
    Settle();
    EXPECT_EQ(onCooldown.Result(), RewardedAdResult::NotShown());
    EXPECT_EQ(CallCount("rewarded.show:"), 0u);

    // 120 s is longer than what is left, so the cooldown now ends 121.8 s after it began. The
    // first end at 60 s passes during the next wait without a finished event, and the event comes
    // once, at the new end.
    manager->SyncRewardedAdCooldownFromServer(120);
    EXPECT_EQ(manager->GetRewardedCooldownRemainingText(), "2m 0s");
    Wait(119s);
    EXPECT_EQ(finished, 0);  // the first announcement was silenced by the extension
    Wait(1s);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->IsRewardedAdOnCooldown());
}

TEST_F(AdsManagerTest, AThrowingShowGivesNotShownAtOnceAndTheNextShowWorks) {
    StartAds();
    FakeShowOutcome throws;
    throws.kind = FakeShowOutcome::Kind::Throws;
    sdk->SetShowOutcome(RewardedUnit, throws);
    auto first = manager->ShowRewardedAdWithResult();
    Settle();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), RewardedAdResult::NotShown());
    EXPECT_FALSE(manager->IsShowingRewardedAd());

    // The default outcome plays and rewards the ad, so the second show proves that the thrown one
    // left no showing state behind.
    sdk->SetShowOutcome(RewardedUnit, FakeShowOutcome{});
    auto second = manager->ShowRewardedAdWithResult();
    Settle();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result().Shown);
    // 100 s is well past the 45 s limit for an ad that was never displayed, so a timer left over
    // from the thrown show would have fired by now.
    Wait(100s);  // no watchdog fires for the thrown show
    EXPECT_FALSE(log.Contains("Rewarded watchdog fired"));
}

// ----- interstitial -----

TEST_F(AdsManagerTest, AnUnansweredInterstitialIsPendingAfter120sAndALaterCloseCloses) {
    StartAds();
    SilentShows(InterstitialUnit);
    auto shown = manager->ShowInterstitialAd();
    Settle();
    ASSERT_TRUE(shown.IsCompleted());
    // True means that the ad was handed over for showing, not that it was closed; the close is
    // followed separately through WaitForInterstitialClose.
    EXPECT_TRUE(shown.Result());
    auto wait = manager->WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    Wait(120s);
    ASSERT_TRUE(wait.IsCompleted());
    // Pending is not a final result. The ad is still tracked, so the close below can settle it and
    // a new wait then returns Closed without further time passing.
    EXPECT_EQ(wait.Result(), InterstitialCompletion::Pending);
    EXPECT_TRUE(manager->HasPendingInterstitial());

    Fire(InterstitialUnit, FakeAdEvent::Closed);
    auto again = manager->WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    Settle();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), InterstitialCompletion::Closed);
    EXPECT_FALSE(manager->HasPendingInterstitial());
}

TEST_F(AdsManagerTest, NextWithFocusAbandonsAPendingInterstitialAndWithoutFocusChangesNothing) {
    StartAds();
    SilentShows(InterstitialUnit);
    auto shown = manager->ShowInterstitialAd();
    Settle();
    auto wait = manager->WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    Wait(120s);
    ASSERT_EQ(wait.Result(), InterstitialCompletion::Pending);

    // The acknowledgement is first made without focus, when the ad may still cover the game, and
    // then with focus, which shows that the player is back. One destroy call in total is expected
    // for the two.
    Platform::Engine::Application::SetFocus(false);
    manager->AcknowledgeInterstitialReturnFromUserInput();
    Platform::Engine::Application::SetFocus(true);
    manager->AcknowledgeInterstitialReturnFromUserInput();
    auto again = manager->WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    Settle();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), InterstitialCompletion::Abandoned);
    EXPECT_EQ(CallCount("interstitial.destroy:"), 1u);
}

TEST_F(AdsManagerTest, SpacingOneShowsSkipsAndShowsAgain) {
    StartAds();
    // With a spacing of one, one level is skipped after each interstitial that was marked as
    // shown.
    AdsManager::InterstitialSpacingLevelsProvider = [] { return 1; };
    EXPECT_TRUE(manager->ShouldShowInterstitialOnLevelComplete());
    manager->MarkInterstitialShownOnLevelComplete();
    // Peek only looks. If it used up the skipped level, the next call would already return true.
    EXPECT_FALSE(manager->PeekInterstitialEligible());
    EXPECT_FALSE(manager->ShouldShowInterstitialOnLevelComplete());
    EXPECT_TRUE(manager->ShouldShowInterstitialOnLevelComplete());
    // No show has been marked since the last true, so the spacing alone would allow an ad; the
    // false comes from the server switch.
    Config::ServerAdsFlags::SetAdsEnabled(false);
    EXPECT_FALSE(manager->ShouldShowInterstitialOnLevelComplete());
}

TEST_F(AdsManagerTest, ADisplayFailureMakesTheNextWaitFailAndReloads) {
    StartAds();
    FakeShowOutcome fails;
    fails.kind = FakeShowOutcome::Kind::DisplayFails;
    sdk->SetShowOutcome(InterstitialUnit, fails);
    auto shown = manager->ShowInterstitialAd();
    Settle();
    // The show request itself succeeds, and the display failure arrives afterwards as an event.
    // The caller learns of it only through the wait.
    EXPECT_TRUE(shown.Result());
    // Counted before the wait, because the failed object is expected to be destroyed and its
    // replacement loaded by the time that wait has settled.
    const std::size_t loadsBefore = CallCount("interstitial.load:");
    auto wait = manager->WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    Settle();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), InterstitialCompletion::Failed);
    EXPECT_EQ(CallCount("interstitial.destroy:"), 1u);
    EXPECT_EQ(CallCount("interstitial.load:"), loadsBefore + 1);
}

// ----- voice -----

TEST_F(AdsManagerTest, AShownAdSuspendsVoiceWithItsReasonAndResumesAfterTheClose) {
    Net::Voice::FakeVoiceChatService voice;
    // Voice must be bound and ready first, so that there is a running session for the ads to
    // suspend.
    voice.BindAsync(Net::Lobby::PlayerId("me"), "lobby");
    Net::Voice::VoiceChat::SetActive(&voice);
    Settle();
    ASSERT_TRUE(Net::Voice::VoiceChat::IsReady());
    StartAds();

    SilentShows(RewardedUnit);
    auto show = manager->ShowRewardedAdWithResult();
    Settle();
    Fire(RewardedUnit, FakeAdEvent::Displayed);
    EXPECT_TRUE(voice.IsSuspended());
    EXPECT_NE(std::find(voice.Calls().begin(), voice.Calls().end(), "SuspendForOverlayAsync(rewarded)"),
              voice.Calls().end());
    Fire(RewardedUnit, FakeAdEvent::Closed);
    // Voice returns with the close itself. No time has passed, so the rewarded show is still
    // inside its five-second window for a late reward.
    EXPECT_FALSE(voice.IsSuspended());

    SilentShows(InterstitialUnit);
    auto shown = manager->ShowInterstitialAd();
    Settle();
    Fire(InterstitialUnit, FakeAdEvent::Displayed);
    EXPECT_NE(std::find(voice.Calls().begin(), voice.Calls().end(), "SuspendForOverlayAsync(interstitial)"),
              voice.Calls().end());
    Fire(InterstitialUnit, FakeAdEvent::Closed);
    EXPECT_FALSE(voice.IsSuspended());
    // Lets the timers left by both ads run out while the local voice object still exists. It is
    // then unset here because it is destroyed at the end of the test, before TearDown runs.
    Wait(10s);
    Net::Voice::VoiceChat::SetActive(nullptr);
}

}  // namespace
}  // namespace Hobnook::Ads
