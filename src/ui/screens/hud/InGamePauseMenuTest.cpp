/*
 * Plays the pause button end to end: a raised pause goes through the hooked handler to the
 * settings popup, whose exit row is decided by the real match exit service over a fake match. The
 * fixture wires that service into the popup's hooks before each test and takes it all down
 * afterwards, because the subscription, the hooks and the service's environment are static and
 * would leak into the next test.
 */
#include "ui/screens/hud/InGamePauseMenu.h"

#include <gtest/gtest.h>

#include "gameplay/player/TouchInputPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "shell/FakeMatchExitEnvironment.h"
#include "shell/MatchExitService.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Core::MatchExitService;
using Hobnook::Gameplay::Player::TouchInputPanel;

// The settings popup's match exit answers from the real match exit over a fake match.
class InGamePauseMenuTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        MatchExitService::ResetStatics();
        MatchExitService::SetEnvironment(&exitEnvironment);
        // These forward to the service at the time of the call, so a test may still change the
        // fake match after SetUp.
        SettingPopupHooks::MatchExit hooks;
        hooks.IsExitInFlight = [] { return MatchExitService::IsExitInFlight(); };
        hooks.RequestExitAsync = [] { return MatchExitService::RequestExitAsync(); };
        hooks.ShouldShowInGameExit = [] { return MatchExitService::ShouldShowInGameExit(); };
        hooks.BuildConfirmMessage = [] { return MatchExitService::BuildConfirmMessage(); };
        SettingPopupHooks::SetMatchExit(hooks);
    }
    void TearDown() override {
        // The subscription outlives the fixture, so it is dropped before the manager its handler
        // would use.
        InGamePauseMenu::Unhook();
        DestroyManager();
        SettingPopupHooks::ResetStatics();
        // The service was given the address of a fixture member, which must be withdrawn before
        // the fixture is destroyed.
        MatchExitService::SetEnvironment(nullptr);
        MatchExitService::ResetStatics();
        ToolkitTestScene::TearDown();
    }

    // Null covers three cases: no manager, no popup on top, or a top popup of another type.
    SettingPopup* OpenedSettings() const {
        UIManager* manager = UIManager::Existing();
        return manager != nullptr ? dynamic_cast<SettingPopup*>(manager->TopPopup()) : nullptr;
    }

    Hobnook::Core::Testing::FakeMatchExitEnvironment exitEnvironment;
};

TEST_F(InGamePauseMenuTest, ThePauseButtonOpensTheSettingsWithTheExitRow) {
    Platform::Engine::LogCapture quiet;
    // Called for its effect: it creates the manager the handler looks for.
    UIManager::Instance();
    InGamePauseMenu::Hook();
    InGamePauseMenu::Hook();
    TouchInputPanel::RaisePause();
    Frame(0.02f);
    SettingPopup* popup = OpenedSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UIManager::Existing()->PopupCount(), 1) << "hooked twice, opened once";
    ASSERT_NE(popup->ExitGameRoot.Get(), nullptr);
    EXPECT_TRUE(popup->ExitGameRoot->ActiveSelf()) << "the in-game exit row";
    EXPECT_EQ(Platform::Engine::Time::TimeScale(), 1.0f) << "the match goes on";
}

TEST_F(InGamePauseMenuTest, InTutorialModeTheSettingsOpenWithoutTheExitRow) {
    Platform::Engine::LogCapture quiet;
    exitEnvironment.tutorial = true;
    UIManager::Instance();
    InGamePauseMenu::Hook();
    TouchInputPanel::RaisePause();
    Frame(0.02f);
    SettingPopup* popup = OpenedSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ExitGameRoot->ActiveSelf());
}

TEST_F(InGamePauseMenuTest, WithoutAUiManagerItOnlyWarnsAndUnhookedItIsDeaf) {
    Platform::Engine::LogCapture log;
    InGamePauseMenu::Hook();
    TouchInputPanel::RaisePause();
    EXPECT_TRUE(log.Contains("[InGamePauseMenu] UIManager missing"));
    EXPECT_FALSE(UIManager::HasInstance());
    InGamePauseMenu::Unhook();
    // With a manager present, a handler still subscribed would now open a popup, so a count of
    // zero can only come from the unhooking.
    UIManager::Instance();
    TouchInputPanel::RaisePause();
    EXPECT_EQ(UIManager::Existing()->PopupCount(), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
