// The main menu's gem-ad attempt while its ad is still on the way: the fake
// mediation SDK and a scripted backend whose claim probe and claim the test
// holds and releases.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/ServerAdsFlags.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "platform/ads/FakeAdMediationSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/document/Element.h"
#include "profile/ProfileTestFixture.h"
#include "profile/UserData.h"
#include "ui/screens/menu/MainMenuAdsTestRig.h"
#include "ui/screens/menu/MainMenuTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Ads::WatchAdFlow;
using Hobnook::Config::ServerAdsFlags;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;

// The claimability probe, the real claim and the menu's skin snapshot all use this one action, so
// a plain count of it mixes them. ClaimsSent() tells real claims apart by the checkOnly parameter.
constexpr const char* Claim = "claimAdReward";
// The wallet holds totals, not differences: 10 gems at the start plus the reward of 5 makes 15.
constexpr const char* ClaimPaid = R"({"reward":{"gems":5},"wallet":{"coin":100,"gem":15},"ads_skins":[]})";
constexpr const char* Claimable = R"({"ads_skins":[]})";

// Three things move an attempt on: the SDK's worker thread, the engine's frames and the task
// scheduler. Pump() runs them in a fixed order, and holding the claim action stops the attempt at
// a known point, where a test can look at it or interfere before letting it go on.
class MainMenuGemAdAttemptTest : public Testing::MainMenuTestScene {
protected:
    void SetUp() override {
        MainMenuTestScene::SetUp();
        WatchAdFlow::ResetStatics();
        ServerAdsFlags::Reset();
        ServerAdsFlags::SetAdsEnabled(true);
        ServerAdsFlags::SetGenericRewardIsGem(true);
        ServerAdsFlags::SetRewardGemAmount(5);
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
        user = std::make_shared<UserData>("uid-1", "Cook", "Male");
        user->SetCoin(100);
        user->SetGem(10);
        UserData::SetCurrentUser(user);
        Hobnook::Save::SaveData::SetUserId("uid-1");
        Hobnook::Save::SaveData::SetUserToken("token-1");
        // Same amounts as the user set up above, so a wallet read on opening changes nothing. Both
        // answers are in place before the menu is shown.
        http.Answer("getWallet", 200, R"({"wallet":{"coin":100,"gem":10}})");
        http.Answer("canReceiveDailyReward", 200, R"({"body":{"dailyLoginInfo":{}}})");
        ads.Start(runtime);
        ASSERT_TRUE(PumpUntil([this] { return ads.Ready(); })) << "the fake SDK started and loaded an ad";
        menu = ShowMenu();
        ASSERT_NE(menu, nullptr);
        // Lets the requests the menu sends on opening finish, so the tests count from a quiet
        // state.
        Pump();
    }
    void TearDown() override {
        // The screens go first, while the ads service and the API they use still exist; only then
        // are those stopped and released.
        DestroyManager();
        ads.Stop();
        api.reset();
        WatchAdFlow::ResetStatics();
        UserData::SetCurrentUser(nullptr);
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        MainMenuTestScene::TearDown();
    }

    // Frames and tasks, each after the SDK's worker delivered what it had.
    void Pump(float seconds = 0.3f) {
        // The default of 0.3 seconds gives about six rounds of 0.05. Waiting for the worker before
        // each frame keeps the result independent of thread timing.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            ASSERT_TRUE(ads.Delivered());
            Frame(0.05f);
            scheduler.RunUntilIdle();
        }
    }
    bool PumpUntil(const std::function<bool()>& done) {
        // At most 100 rounds of one 0.05 second frame, so about 5 seconds of game time before
        // giving up. If the condition already holds, no frame runs at all.
        for (int round = 0; round < 100 && !done(); ++round) {
            Pump(0.05f);
        }
        return done();
    }
    static bool ButtonEnabled() {
        Platform::UI::Document::Element* button = UiDriver::FindElement("gem-ad");
        // A missing button counts as disabled, so a check for "enabled" also proves that it
        // exists.
        return button != nullptr && button->EnabledSelf();
    }
    int Shows() const {
        int count = 0;
        for (const std::string& call : ads.sdk->Calls()) {
            // rfind with position 0 can only match at the start, so this is a prefix test; what
            // follows the colon is ignored.
            count += call.rfind("rewarded.show:", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    int ClaimsSent() const {
        int count = 0;
        for (const auto& sent : http.sent) {
            // A request without checkOnly counts as a real claim; only one that sets it to true is
            // left out as a probe.
            count += sent.function == Claim && !sent.params.value("checkOnly", false) ? 1 : 0;
        }
        return count;
    }

    Testing::MainMenuAdsTestRig ads;
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    std::shared_ptr<UserData> user;
    MainMenuScreen* menu = nullptr;
};

TEST_F(MainMenuGemAdAttemptTest, TwoQuickPressesStartOneAttemptThatKeepsTheButtonDisabledUntilItEnds) {
    // The menu asked for the free-skin snapshot (the same action) when it opened.
    const int askedBefore = http.Count(Claim);
    http.Hold(Claim);  // the claimability probe waits
    ASSERT_TRUE(ButtonEnabled());
    Click("gem-ad");
    menu->OnGemAdPressed();  // the second press lands before the button's state is drawn again
    Pump();
    EXPECT_EQ(http.Count(Claim) - askedBefore, 1) << "one probe: one attempt";
    EXPECT_TRUE(menu->IsGemAdInFlight());
    EXPECT_FALSE(ButtonEnabled());
    Click("gem-ad");
    Pump();
    EXPECT_EQ(http.Count(Claim) - askedBefore, 1) << "a press during the attempt starts nothing";

    // Set before the probe is let go: once the ad has been shown the claim goes out by itself and
    // must find this answer.
    http.Answer(Claim, 200, ClaimPaid);
    http.Release(Claim, 200, Claimable);
    ASSERT_TRUE(PumpUntil([this] { return !menu->IsGemAdInFlight(); }));
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(ClaimsSent(), 1);
    EXPECT_EQ(user->Gem(), 15) << "the flow credited the claim";
    EXPECT_EQ(ToastCount(WatchAdFlow::NotReadyMessage), 0);
    EXPECT_FALSE(ButtonEnabled()) << "the cooldown the paid claim started keeps it off";
}

// Whose loading overlay the attempt may take down: only the one it showed itself, and only
// while that one is still on show.
TEST_F(MainMenuGemAdAttemptTest, TheAttemptRemovesOnlyTheLoadingOverlayItShowedItself) {
    enum class Before { None, OnShow, ReplacedDuringTheAttempt };
    struct Case {
        Before before;
        bool onShowAfterwards;
        int removals;
        const char* what;
    };
    presenter.showsLoading = true;
    // In the last case the one removal is the test's own, made when it swaps the overlays; had the
    // attempt taken down the newer one too, the count would be 2. In the first case the one
    // removal is the attempt's.
    for (const Case& c : {Case{Before::None, false, 1, "its own overlay goes"},
                          Case{Before::OnShow, true, 0, "an overlay already on show stays"},
                          Case{Before::ReplacedDuringTheAttempt, true, 1, "a newer overlay stays"}}) {
        SCOPED_TRACE(c.what);
        // Each attempt starts off cooldown, with an ad loaded.
        if (ads.manager->IsRewardedAdOnCooldown()) {
            // A paid claim in the case before started the cooldown; one second more than its
            // length puts the clock safely past the end.
            scheduler.Advance(std::chrono::seconds(ServerAdsFlags::RewardedCooldownSeconds() + 1));
        }
        ASSERT_TRUE(PumpUntil([this] { return ads.Ready() && ButtonEnabled(); }));
        // Reset only here, so that the clean-up at the end of the previous case is not counted.
        presenter.loadingRemovals = 0;
        if (c.before == Before::OnShow) {
            Hobnook::Core::Utils::SpawnLoadingScene();
        }
        Platform::Engine::GameObject* shownBefore = presenter.CurrentLoadingScene();

        http.Hold(Claim);
        Click("gem-ad");
        Pump();
        ASSERT_TRUE(menu->IsGemAdInFlight());
        ASSERT_NE(presenter.CurrentLoadingScene(), nullptr) << "an overlay is on show while the probe runs";
        if (c.before == Before::OnShow) {
            EXPECT_EQ(presenter.CurrentLoadingScene(), shownBefore) << "no second overlay";
        }
        if (c.before == Before::ReplacedDuringTheAttempt) {
            Hobnook::Core::Utils::DestroyLoadingScene();
            Hobnook::Core::Utils::SpawnLoadingScene();
        }
        // Taken after the swap, so in the replaced case this is the newer overlay, the one that
        // must survive the attempt.
        Platform::Engine::GameObject* shownDuring = presenter.CurrentLoadingScene();

        http.Answer(Claim, 200, ClaimPaid);
        http.Release(Claim, 200, Claimable);
        ASSERT_TRUE(PumpUntil([this] { return !menu->IsGemAdInFlight(); }));
        EXPECT_EQ(presenter.CurrentLoadingScene() != nullptr, c.onShowAfterwards);
        if (c.onShowAfterwards) {
            EXPECT_EQ(presenter.CurrentLoadingScene(), shownDuring);
        }
        EXPECT_EQ(presenter.loadingRemovals, c.removals);
        // In two of the cases an overlay is still up; left there, it would spoil the next case's
        // start.
        Hobnook::Core::Utils::DestroyLoadingScene();
    }
}

// The wallet is re-read, guarded, only when an ad was shown, its claim's outcome is unknown
// and nothing changed the wallet since the attempt began.
TEST_F(MainMenuGemAdAttemptTest, OnlyAShownAdWithAnUnknownOutcomeAndAnUntouchedWalletReReadsTheWallet) {
    enum class Claimed { Paid, ServerError, ServerErrorWhileTheWalletMoved, NotClaimable };
    struct Case {
        Claimed claimed;
        int reReads;
        const char* what;
    };
    for (const Case& c : {Case{Claimed::ServerError, 1, "unknown outcome, untouched wallet"},
                          Case{Claimed::Paid, 0, "a paid claim"},
                          Case{Claimed::ServerErrorWhileTheWalletMoved, 0, "the wallet moved meanwhile"},
                          Case{Claimed::NotClaimable, 0, "no ad shown"}}) {
        SCOPED_TRACE(c.what);
        if (ads.manager->IsRewardedAdOnCooldown()) {
            scheduler.Advance(std::chrono::seconds(ServerAdsFlags::RewardedCooldownSeconds() + 1));
        }
        ASSERT_TRUE(PumpUntil([this] { return ads.Ready() && ButtonEnabled(); }));
        http.Hold(Claim);  // the probe
        Click("gem-ad");
        Pump();
        ASSERT_TRUE(menu->IsGemAdInFlight());
        // Read while the attempt is held at its probe, so re-reads from earlier cases are already
        // in the baseline.
        const int walletReadsBefore = http.Count("getWallet");
        if (c.claimed == Claimed::NotClaimable) {
            // A refused probe ends the attempt before the ad, so there is no claim whose outcome
            // could be unknown.
            http.Release(Claim, 400, R"({"message":"not_claimable"})");
        } else {
            // The new hold has to be in place before the probe is released, or the claim could be
            // answered before the test gets to change the wallet. Once the probe has left, the one
            // held call is the claim.
            http.Hold(Claim);  // the claim
            http.Release(Claim, 200, Claimable);
            ASSERT_TRUE(PumpUntil([this] { return http.Held(Claim) == 1; })) << "the ad was shown and claimed";
            if (c.claimed == Claimed::ServerErrorWhileTheWalletMoved) {
                // One amount is given and the other left empty: a change to part of the wallet is
                // enough to rule out the re-read.
                user->ApplyWalletGrant(120, std::nullopt);  // a daily reward, say
            }
            if (c.claimed == Claimed::Paid) {
                http.Release(Claim, 200, ClaimPaid);
            } else {
                // A server error does not tell whether the reward was booked, which is what makes
                // the outcome unknown.
                http.Release(Claim, 500, R"({"message":"internal"})");
            }
        }
        ASSERT_TRUE(PumpUntil([this] { return !menu->IsGemAdInFlight(); }));
        // A re-read may go out only as the attempt ends; the extra frames let it arrive, and let
        // an unwanted one show up in the cases that expect 0.
        Pump();
        EXPECT_EQ(http.Count("getWallet") - walletReadsBefore, c.reReads);
    }
}

// A presenter whose loading overlay cannot be shown: the attempt fails with something that
// is not even a standard exception.
class FailingLoadingPresenter : public ScreenToastRecorder {
public:
    // An int does not derive from std::exception, so only a catch-all handler can stop it.
    Platform::Engine::GameObject* SpawnLoadingScene() override { throw 42; }
};

TEST_F(MainMenuGemAdAttemptTest, AnAttemptThatFailsAnyWayStillEndsSaysSoAndFreesTheButton) {
    FailingLoadingPresenter failing;
    Hobnook::Core::Utils::SetOverlayPresenter(&failing);
    Click("gem-ad");
    Pump();
    EXPECT_FALSE(menu->IsGemAdInFlight());
    // The failure came before any ad was shown, so no cooldown keeps the button off.
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_EQ(failing.toasts, (std::vector<std::string>{"Failed to show ad. Please try again."}));
    EXPECT_TRUE(log.Contains("[MainMenuScreen] Watch Ad failed: a non-standard exception"));
    EXPECT_EQ(Shows(), 0);
    EXPECT_FALSE(WatchAdFlow::IsInFlight());
    // The failing presenter is a local, so the fixture's own is put back before it goes out of
    // scope. The checks above are EXPECTs, which do not return early and skip this line.
    Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
}

TEST_F(MainMenuGemAdAttemptTest, AnAttemptOfADestroyedMenuEndsWithoutTouchingTheNextMenu) {
    presenter.showsLoading = true;
    http.Hold(Claim);
    Click("gem-ad");
    Pump();
    ASSERT_TRUE(menu->IsGemAdInFlight());
    // The menu dies while its probe is still held. From here until ShowMenu() below, the menu
    // pointer is dangling and must not be used.
    Platform::Engine::Object::DestroyImmediate(&menu->GetGameObject());
    Pump();
    // The late answer says the ad may be claimed, so only the cancellation keeps an ad from being
    // shown.
    http.Release(Claim, 200, Claimable);
    Pump();
    EXPECT_EQ(Shows(), 0) << "the menu's going cancels the attempt before its ad";
    EXPECT_EQ(presenter.CurrentLoadingScene(), nullptr) << "the overlay it showed went with it";
    // The flow's flag is static and outlives the menu; left set, it would still be set for the
    // next one.
    EXPECT_FALSE(WatchAdFlow::IsInFlight()) << "the next screen can watch again";

    menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Pump();
    EXPECT_FALSE(menu->IsGemAdInFlight());
    // The ad was never shown, so there is no cooldown either, and the new menu offers its button
    // at once.
    EXPECT_TRUE(ButtonEnabled());
}

}  // namespace
}  // namespace HN::UI::Screens
