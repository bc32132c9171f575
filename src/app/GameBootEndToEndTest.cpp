// The boot of the whole game against a fresh hobnook-devserver process: the
// app root's chain over the real backend client, profile, online services and
// scene router, on a manual main-thread clock (the replies arrive from the
// HTTP client's threads; the retry waits move with the clock).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/AppFlowBinding.h"
#include "app/Game.h"
#include "app/GameTestRig.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "core/shell/AppConfig.h"
#include "core/shell/SceneRouter.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/canvas/Text.h"
#include "save/LevelWireIndex.h"
#include "save/SaveData.h"
#include "save/profile/UserData.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App {
namespace {

using DevServer::Testing::DevServerProcess;
using Platform::Engine::Application;
using Platform::Engine::RuntimePlatform;

constexpr std::chrono::seconds RealLimit(40);
constexpr std::chrono::milliseconds FrameStep(16);

class GameBootEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        AppFlowBinding::ResetHooks();
        rig.analytics.SetCompleteChecksAtOnce(true);
    }
    void TearDown() override {
        // The popups outlive the game on their own canvas: cleared, they answer now.
        if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
            manager->ClearPopups();
        }
        rig.game.reset();
        // The stop handed the main thread back to the built-in queue; the test's is pumped below.
        Platform::Async::Dispatcher::SetMain(&scheduler.Dispatcher());
        // What waited (a cleared popup, a retry delay) resumes, finds the root gone and ends.
        scheduler.Advance(std::chrono::seconds(30));
        scheduler.RunUntilIdle();
        AppFlowBinding::ResetHooks();
        Application::Reset();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    Game& StartGame() {
        GameSettings settings = rig.Settings();
        settings.http = nullptr;  // the real HTTP client
        settings.dispatcher = &scheduler.Dispatcher();
        settings.options.devServerPort = server.Port();
        Game& game = rig.Make(std::move(settings));
        EXPECT_TRUE(game.Start()) << game.StartError();
        return game;
    }

    // One frame on both clocks, then whatever the HTTP threads posted.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + RealLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            scheduler.Clock().Advance(FrameStep);
            rig.Frames(1);
            scheduler.Dispatcher().PumpUntil(done, std::chrono::milliseconds(5));
        }
        return true;
    }

    // A dev-server account saved on this device, as an earlier run left it.
    std::string SaveNewAccount(const std::string& name) {
        Platform::Async::Task<Backend::ServerResponse> created =
            Backend::LambdaAPI::Instance()->CreateUser(name, "Male", "", "");
        EXPECT_TRUE(RunUntil([&] { return created.IsCompleted(); }));
        const Backend::ServerResponse reply = created.Result();
        EXPECT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        const Backend::Json* data = reply.GetData();
        EXPECT_NE(data, nullptr);
        if (data == nullptr) {
            return {};
        }
        const std::string uid = (*data)["userData"].value("uid", "");
        Save::SaveData::SetUserId(uid);
        Save::SaveData::SetUserToken(data->value("tempToken", ""));
        return uid;
    }

    bool OnMainMenu() const {
        Platform::Engine::Scene* scene = rig.runtime->ActiveScene();
        const Core::SceneRouter* router = Core::SceneRouter::Instance();
        return scene != nullptr && scene->Name() == "MainMenu" && router != nullptr && !router->IsLoading();
    }

    int TaskFailures(const std::string& task) const {
        int count = 0;
        for (const auto& event : rig.analytics.Events()) {
            count += event.name == "app_init_task_failed" && event.TextOf("task_name") == task ? 1 : 0;
        }
        return count;
    }

    static std::string TopPopupTitle() {
        HN::UI::UIManager* manager = HN::UI::UIManager::Existing();
        if (manager == nullptr) {
            return {};
        }
        auto* popup = dynamic_cast<HN::UI::Screens::ConfirmPopup*>(manager->TopPopup());
        return popup != nullptr && popup->TitleLabel ? popup->TitleLabel->text : std::string();
    }

    DevServerProcess server{DevServerProcess::Options{"", "", 0, R"({"newUsersPassTutorial": true})"}};
    Platform::Async::TestScheduler scheduler;
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
};

TEST_F(GameBootEndToEnd, OnAPhoneASavedAccountBootsToTheMainMenuWithWalletAndLevelsLoaded) {
    Application::SetPlatform(RuntimePlatform::Android);
    StartGame();
    const std::string uid = SaveNewAccount("BootPhone");
    ASSERT_FALSE(uid.empty());
    // An earlier run cleared level 1 with two stars.
    Platform::Async::Task<Backend::ServerResponse> cleared = Backend::LambdaAPI::Instance()->AddScoreLevel(2, Save::LevelWireIndex::ToWire(1));
    ASSERT_TRUE(RunUntil([&] { return cleared.IsCompleted(); }));
    ASSERT_TRUE(cleared.Result().IsSuccess()) << cleared.Result().ErrorMessage();

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_NE(Core::AppConfig::Instance(), nullptr) << "Boot holds the app root";
    ASSERT_NE(Core::SceneRouter::Instance(), nullptr) << "and the scene router";
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); })) << "the chain did not route to the main menu";

    const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Uid(), uid);
    Platform::Async::Task<Backend::ServerResponse> wallet = Backend::LambdaAPI::Instance()->GetWallet(true);
    ASSERT_TRUE(RunUntil([&] { return wallet.IsCompleted(); }));
    const Backend::Json* walletData = wallet.Result().GetData();
    ASSERT_NE(walletData, nullptr);
    EXPECT_GT(user->Coin(), 500) << "the level's reward is in the wallet";
    EXPECT_EQ(user->Coin(), (*walletData)["wallet"].value("coin", -1)) << "the wallet came from the server";
    EXPECT_EQ(user->GetStarsForLevel(1), 2) << "the levels came from the server";
    EXPECT_TRUE(user->IsLevelOwned(2));
    EXPECT_TRUE(Core::AppConfig::Instance()->ChainFinished());
    for (const char* task : {"Login to Server", "Init EOS", "Get Server Config 1", "Get Server Config 2",
                             "Get Level Score Override"}) {
        EXPECT_EQ(TaskFailures(task), 0) << task;
    }
    EXPECT_TRUE(log.Contains("[AppConfig] Authentication hydrated for user: BootPhone"));
    EXPECT_TRUE(log.Contains("[AppConfig] Create Map unlock story level="));
    const std::string token = Save::SaveData::GetUserToken();
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << "the session token reached the log: " << line.text;
    }
}

TEST_F(GameBootEndToEnd, ARefusedTokenOpensTheAccountPopupOnItsSignInTab) {
    Application::SetPlatform(RuntimePlatform::Android);
    std::vector<Core::AccountPopupRequest> asked;
    AppFlowBinding::SetAccountPopup([&asked](Core::AccountPopupRequest request) {
        asked.push_back(request);
        Platform::Async::TaskCompletionSource<bool> closed;
        closed.TrySetResult(false);
        return closed.Task();
    });
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootRefused").empty());
    Save::SaveData::SetUserToken("not-the-session-token");

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([&asked] { return !asked.empty(); }));
    EXPECT_TRUE(asked.front().openSignInTab);
    EXPECT_EQ(Save::SaveData::GetUserToken(), "null") << "the refused token is forgotten";
    EXPECT_NE(Save::SaveData::GetUserId(), "null") << "the account itself stays saved";
    EXPECT_FALSE(log.Contains("not-the-session-token"));
}

TEST_F(GameBootEndToEnd, AStoppedServerGivesConnectionErrorAfterThreeAttempts) {
    Application::SetPlatform(RuntimePlatform::Android);
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootOffline").empty());
    ASSERT_TRUE(server.Stop());

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([] { return TopPopupTitle() == "Connection Error"; }));
    EXPECT_EQ(TaskFailures("Login to Server"), 3);
    EXPECT_TRUE(log.Contains("[AppConfig] Boot failed at task 'Login to Server'. Showing retry popup."));
    EXPECT_NE(rig.runtime->ActiveScene()->Name(), "MainMenu");
}

TEST_F(GameBootEndToEnd, OnADesktopTheChainWaitsForTheDevStartScreenUntilContinueBootChain) {
    Application::SetPlatform(RuntimePlatform::Linux);
    int screens = 0;
    AppFlowBinding::SetDevStartScreen([&screens] { ++screens; });
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootDesk").empty());

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    for (int i = 0; i < 30; ++i) {
        scheduler.Clock().Advance(FrameStep);
        rig.Frames(1);
    }
    EXPECT_EQ(screens, 1);
    ASSERT_NE(Core::AppConfig::Instance(), nullptr);
    EXPECT_EQ(Core::AppConfig::Instance()->Generation(), 0) << "no chain before the start screen says so";
    EXPECT_EQ(Save::UserData::CurrentUser(), nullptr);

    Core::AppConfig::Instance()->ContinueBootChain();
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); }));
    EXPECT_NE(Save::UserData::CurrentUser(), nullptr);
}

}  // namespace
}  // namespace Hobnook::App
