// The boot of the whole game against a fresh hobnook-devserver process: the
// app root's chain over the real backend client, profile, online services and
// scene router, on a manual main-thread clock (the replies arrive from the
// HTTP client's threads; the retry waits move with the clock).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/GameEndToEndFixture.h"
#include "app/services/AppFlowBinding.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "profile/UserData.h"
#include "save/LevelWireIndex.h"
#include "save/SaveData.h"
#include "shell/AppConfig.h"
#include "shell/SceneRouter.h"

namespace Hobnook::App {
namespace {

using Platform::Engine::Application;
using Platform::Engine::RuntimePlatform;

// Boots the game from its "Boot" scene and checks where the start-up chain ends: the main menu,
// the account popup, a connection error, or a wait for the desktop start screen. Each test sets
// the platform, starts the game, saves an account through the running backend client and only then
// boots, so the chain finds a stored id and token. RunUntil steps frames and pumps replies until
// the expected state shows. The configuration patch lets new accounts skip the tutorial; without
// it the chain would route to the tutorial level instead of the menu.
class GameBootEndToEnd : public Testing::GameEndToEndFixture {
protected:
    GameBootEndToEnd() : GameEndToEndFixture(R"({"newUsersPassTutorial": true})") {}
};

TEST_F(GameBootEndToEnd, OnAPhoneASavedAccountBootsToTheMainMenuWithWalletAndLevelsLoaded) {
    Application::SetPlatform(RuntimePlatform::Android);
    StartGame();
    const std::string uid = SaveNewAccount("BootPhone");
    ASSERT_FALSE(uid.empty());
    // An earlier run cleared level 1 with two stars.
    Platform::Async::Task<Backend::ServerResponse> cleared =
        Backend::LambdaAPI::Instance()->AddScoreLevel(2, Save::LevelWireIndex::ToWire(1));
    // The result is read only after completion. RunUntil gives up after its real-time limit, so a
    // lost reply fails the test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return cleared.IsCompleted(); }));
    ASSERT_TRUE(cleared.Result().IsSuccess()) << cleared.Result().ErrorMessage();

    // The score must be on the server before this point, because the boot loads the wallet and
    // levels asserted below.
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
    // A reply without a coin field yields -1, which cannot equal a balance already expected to be
    // above 500.
    EXPECT_EQ(user->Coin(), (*walletData)["wallet"].value("coin", -1)) << "the wallet came from the server";
    EXPECT_EQ(user->GetStarsForLevel(1), 2) << "the levels came from the server";
    EXPECT_TRUE(user->IsLevelOwned(2));
    EXPECT_TRUE(Core::AppConfig::Instance()->ChainFinished());
    for (const char* task : {"Login to Server", "Init EOS", "Get Server Config 1", "Get Server Config 2",
                             "Get Level Score Override"}) {
        // Failures are counted by exact task name, so a renamed task would still count 0 here;
        // keep the list in step with the chain.
        EXPECT_EQ(TaskFailures(task), 0) << task;
    }
    EXPECT_TRUE(log.Contains("[AppConfig] Authentication hydrated for user: BootPhone"));
    EXPECT_TRUE(log.Contains("[AppConfig] Create Map unlock story level="));
    EXPECT_TRUE(log.Contains("[AppConfig] Server ads flags: adsv2="));
    const std::string token = Save::SaveData::GetUserToken();
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << "the session token reached the log: " << line.text;
        EXPECT_EQ(line.text.find("[AppConfig] [AppConfig]"), std::string::npos)
            << "tagged twice: " << line.text;
    }
}

TEST_F(GameBootEndToEnd, ARefusedTokenOpensTheAccountPopupOnItsSignInTab) {
    Application::SetPlatform(RuntimePlatform::Android);
    std::vector<Core::AccountPopupRequest> asked;
    // The hook answers with an already completed task, so nothing waits for a popup that no one
    // will close.
    AppFlowBinding::SetAccountPopup([&asked](Core::AccountPopupRequest request) {
        asked.push_back(request);
        Platform::Async::TaskCompletionSource<bool> closed;
        closed.TrySetResult(false);
        return closed.Task();
    });
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootRefused").empty());
    // Only the token is replaced; the saved user id still names a real account, so the refusal
    // comes from the token alone.
    Save::SaveData::SetUserToken("not-the-session-token");

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    ASSERT_TRUE(RunUntil([&asked] { return !asked.empty(); }));
    EXPECT_TRUE(asked.front().openSignInTab);
    // A forgotten token reads back as the text "null", not as an empty string.
    EXPECT_EQ(Save::SaveData::GetUserToken(), "null") << "the refused token is forgotten";
    EXPECT_NE(Save::SaveData::GetUserId(), "null") << "the account itself stays saved";
    EXPECT_FALSE(log.Contains("not-the-session-token"));
}

TEST_F(GameBootEndToEnd, AStoppedServerGivesConnectionErrorAfterThreeAttempts) {
    Application::SetPlatform(RuntimePlatform::Android);
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootOffline").empty());
    // The server stops only now because creating the account needed it.
    ASSERT_TRUE(server.Stop());

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    // The retry waits run on the manual clock: each pass adds 16 ms, so a one-second wait takes 63
    // passes, however long those take in real time.
    ASSERT_TRUE(RunUntil([] { return TopPopupTitle() == "Connection Error"; }));
    EXPECT_EQ(TaskFailures("Login to Server"), 3);
    EXPECT_TRUE(log.Contains("[AppConfig] Boot failed at task 'Login to Server'. Showing retry popup."));
    EXPECT_NE(rig.runtime->ActiveScene()->Name(), "MainMenu");
}

TEST_F(GameBootEndToEnd, OnADesktopTheChainWaitsForTheDevStartScreenUntilContinueBootChain) {
    Application::SetPlatform(RuntimePlatform::Linux);
    int screens = 0;
    // The hook counts the call and does not continue the chain, which leaves the boot parked.
    AppFlowBinding::SetDevStartScreen([&screens] { ++screens; });
    StartGame();
    ASSERT_FALSE(SaveNewAccount("BootDesk").empty());

    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    // A fixed span, 30 frames of 16 ms or 480 ms, because the test must show that nothing happens
    // and has no condition to wait for.
    for (int i = 0; i < 30; ++i) {
        scheduler.Clock().Advance(FrameStep);
        rig.Frames(1);
    }
    EXPECT_EQ(screens, 1);
    ASSERT_NE(Core::AppConfig::Instance(), nullptr);
    EXPECT_EQ(Core::AppConfig::Instance()->Generation(), 0) << "no chain before the start screen says so";
    // The account is already saved on the device, yet no user exists until the chain has run.
    EXPECT_EQ(Save::UserData::CurrentUser(), nullptr);

    // Stands in for the start screen's own continue step; from here the boot runs to the menu as
    // on a phone.
    Core::AppConfig::Instance()->ContinueBootChain();
    ASSERT_TRUE(RunUntil([this] { return OnMainMenu(); }));
    EXPECT_NE(Save::UserData::CurrentUser(), nullptr);
}

}  // namespace
}  // namespace Hobnook::App
