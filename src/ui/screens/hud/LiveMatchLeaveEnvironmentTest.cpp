#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IOverlayPresenter.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "platform/engine/Log.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

class RecordingPresenter : public Hobnook::Core::IOverlayPresenter {
public:
    std::vector<std::string> notifications;
    void EnqueueNotification(const std::string& message, float) override { notifications.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
};

class LiveMatchLeaveEnvironmentTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // A player named so that the filled sentence is itself a key.
        source.Add("Localization", "trap", "keys,en,fr\nBo left the match,Free gems for everyone,Gemmes\n");
        Hobnook::Core::LocalizationManager::Shared().Reload();
    }
    void TearDown() override {
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        ToolkitTestScene::TearDown();
    }
    LiveMatchLeaveEnvironment live;
};

TEST_F(LiveMatchLeaveEnvironmentTest, AFilledToastIsShownAsGivenAndNeverLookedUpAgain) {
    RecordingPresenter presenter;
    Hobnook::Core::Utils::SetOverlayPresenter(&presenter);
    live.ShowToast("Bo left the match", 3.0f);
    EXPECT_EQ(presenter.notifications, (std::vector<std::string>{"Bo left the match"}));
}

TEST_F(LiveMatchLeaveEnvironmentTest, WithoutAPresenterTheToastIsLoggedAsGiven) {
    Platform::Engine::LogCapture log;
    live.ShowToast("Bo left the match", 3.0f);
    EXPECT_TRUE(log.Contains("[Toast] Bo left the match"));
    EXPECT_FALSE(log.Contains("Free gems"));
}

TEST_F(LiveMatchLeaveEnvironmentTest, WithoutAnySessionEveryAnswerIsNo) {
    EXPECT_FALSE(live.ProductLobbyInLobby());
    EXPECT_FALSE(live.HasOrchestrator());
    EXPECT_FALSE(live.OrchestratorInRoom());
    EXPECT_EQ(live.RoomUpdated(), nullptr);
    EXPECT_EQ(live.ClientReconnectGaveUp(), nullptr);
    EXPECT_EQ(live.ClientConnectionStateChanged(), nullptr) << "no network manager in the scene";
    EXPECT_FALSE(live.HasRouter());
    live.LoadMainMenu();
}

}  // namespace
}  // namespace HN::UI::Screens
