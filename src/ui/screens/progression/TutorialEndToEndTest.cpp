// The first-run tutorial's cards against a fresh hobnook-devserver process:
// a new account is due for the tutorial, the tutorial shell opens the intro
// card 1.5 s after the task starts and the completion panel 1 s after the
// first delivery, and Finish records the pass on the device and on the
// server, so that the next start-up goes to the menu. The shell and the
// popup are the game's own, bound as the app root binds them; the kitchen's
// delivery count and the shell's real-time waits are driven by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "gameplay/tutorial/TutorialBootRouting.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "shell/TutorialShellCoordinator.h"
#include "ui/screens/progression/FakeTutorialShellTimers.h"
#include "ui/screens/progression/ProgressionTestScene.h"
#include "ui/screens/progression/TutorialPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::Core::TutorialServerReply;
using Hobnook::Core::TutorialShellCoordinator;
using Hobnook::Core::TutorialShellServices;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Gameplay::Tutorial::TutorialBootRouting;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using nlohmann::json;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

Platform::Async::Task<TutorialServerReply> AsTutorialReply(Platform::Async::Task<ServerResponse> call,
                                                           std::shared_ptr<int> replies) {
    const ServerResponse response = co_await std::move(call);
    ++*replies;
    co_return TutorialServerReply{response.IsSuccess(), response.ErrorMessage()};
}

class TutorialEndToEndTest : public Testing::ProgressionTestScene {
protected:
    void SetUp() override {
        ProgressionTestScene::SetUp();
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        WritePng("Textures/Icons/tutorial", 16, 9);
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        Hobnook::Save::SessionGuard::ResetStatics();
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
    }

    void TearDown() override {
        TutorialPopup::ResetStatics();
        TutorialShellCoordinator::SetTutorialPopupBuilder(nullptr);
        TutorialShellCoordinator::SetTutorialMode(false);
        DestroyManager();
        backend.DropClient();
        Hobnook::Save::SessionGuard::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Hobnook::Backend::ServerConfigCache::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        ProgressionTestScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    // A new account saved on the device and signed in, as the start-up leaves it.
    std::shared_ptr<UserData> SignUp(const std::string& name) {
        nlohmann::json profile;
        auto user = Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, name, &profile);
        user->SetIsPassTutorial(profile.value("is_pass_tutorial", false));
        return user;
    }

    // What a fresh start-up learns: the server's pass flag of the saved account.
    bool ServerSaysPassed() {
        const ServerResponse login = waiter.Wait(backend.Api().TryLogin(SaveData::GetUserId(), SaveData::GetUserToken()));
        EXPECT_TRUE(login.IsSuccess()) << login.ErrorMessage();
        return LiveBackend::Data(login)["userData"].value("is_pass_tutorial", false);
    }
    // The start-up's routing: into the tutorial, or straight to the menu.
    bool NextBootLoadsTutorial() {
        const bool passed = ServerSaysPassed() || SaveData::IsPassTutorial();
        return TutorialBootRouting::ShouldLoadTutorial(true, SaveData::IsForceTutorialReplay(), passed, true);
    }

    Platform::Async::TestScheduler scheduler;
    LiveBackend backend;
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
};

TEST_F(TutorialEndToEndTest, ANewAccountPlaysTheCardsFinishesAndIsPassedOnTheDeviceAndTheServer) {
    std::shared_ptr<UserData> user = SignUp("Trainee");
    ASSERT_TRUE(NextBootLoadsTutorial()) << "a new account starts in the tutorial";

    Testing::FakeTutorialShellTimers timers;
    int deliveries = 0;
    int mainMenuLoads = 0;
    auto passReplies = std::make_shared<int>(0);
    TutorialShellServices services = TutorialShellServices::Production();
    services.successCount = [&]() -> std::optional<int> { return deliveries; };
    services.setSignedInUserPassed = [](bool passed) {
        if (auto signedIn = UserData::CurrentUser()) {
            signedIn->SetIsPassTutorial(passed);
        }
    };
    services.sendPassTutorial = [this, passReplies] {
        return AsTutorialReply(backend.Api().SetPassTutorial(), passReplies);
    };
    TutorialShellCoordinator shell(
        timers, [&] { ++mainMenuLoads; }, services);
    // As the app root binds it: Finish and Skip end the tutorial through the shell.
    TutorialPopup::BindTutorialShell([&](const std::string& via) {
        shell.CompleteTutorial(via);
        return true;
    });
    UIManager::Instance();
    TutorialShellCoordinator::SetTutorialMode(true);

    shell.OnTutorialTaskStarted();
    timers.Advance(1.4);
    Settle(0.1f);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Panel")) << "the card waits 1.5 s";
    timers.Advance(0.1);
    Settle();
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Panel"));
    EXPECT_FALSE(UiDriver::IsShown("SkipButton")) << "no admin key on this device";
    ASSERT_EQ(UiDriver::Click("NextButton"), UiLayer::Canvas);
    Settle();
    EXPECT_FALSE(UiDriver::IsShown("TutorialPopup")) << "the player plays";

    deliveries = 1;  // the first dish reaches the window
    timers.Advance(0.25);
    timers.Advance(0.9);
    Settle(0.1f);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Completed")) << "the panel waits 1 s after the delivery";
    timers.Advance(0.1);
    Settle();
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Completed"));
    ASSERT_EQ(UiDriver::Click("FinishButton"), UiLayer::Canvas);
    UiDriver::Click("FinishButton");
    ASSERT_TRUE(waiter.RunUntil([&] { return *passReplies > 0; })) << "the pass reaches the server";
    Settle();

    EXPECT_EQ(*passReplies, 1);
    EXPECT_EQ(mainMenuLoads, 1) << "back to the main menu";
    EXPECT_TRUE(SaveData::IsPassTutorial());
    EXPECT_FALSE(SaveData::IsForceTutorialReplay());
    EXPECT_TRUE(user->IsPassTutorial());
    EXPECT_FALSE(TutorialShellCoordinator::IsTutorialMode());
    EXPECT_FALSE(UiDriver::IsShown("TutorialPopup"));
    EXPECT_FALSE(log.Contains("[AppConfig] ", Platform::Engine::LogLevel::Warning)) << "no failed pass";

    EXPECT_TRUE(ServerSaysPassed());
    EXPECT_FALSE(NextBootLoadsTutorial()) << "the next start-up goes straight to the menu";
}

}  // namespace
}  // namespace HN::UI::Screens
