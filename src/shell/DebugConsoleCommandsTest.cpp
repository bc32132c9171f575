/*
 * Checks the debug commands through the text they log and the state they leave behind. The fixture
 * builds a toolkit scene, clears the static hooks and analytics around each test, and captures log
 * lines for the expectations. Tests that need a player call SignIn, which installs hooks reading
 * and writing the fixture's own user; the others run against the empty-slot fallbacks.
 */
#include "shell/DebugConsoleCommands.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/DebugConsoleLoader.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Smallest screen builder the registry accepts: one rect under the given parent, whose object is
// returned as the built screen.
GameObject* BuildPanel(Platform::UI::Canvas::RectTransform& parent) {
    return &HN::UI::HNUIFactory::CreateRect("DebugBuilt", &parent)->GetGameObject();
}

class DebugConsoleCommandsTest : public HN::UI::ToolkitTestScene {
protected:
    // The base scene comes up first, then the statics are cleared, so state left by an earlier
    // test cannot leak in.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        DebugConsoleCommands::ResetStatics();
        Telemetry::AnalyticsEvents::ResetStatics();
    }
    void TearDown() override {
        // Must run before the fixture dies, because the hooks installed by SignIn hold its this
        // pointer. The base scene is torn down last, mirroring SetUp.
        DebugConsoleCommands::ResetStatics();
        Telemetry::AnalyticsEvents::ResetStatics();
        ToolkitTestScene::TearDown();
    }

    // A signed-in user whose wallet the grant slot changes.
    void SignIn(int coin, int gem) {
        // The first hook returns a copy of this field, so a change made by the grant shows up the
        // next time a command asks for the user.
        user = DebugConsoleCommands::UserSnapshot{"u-1", "chef", coin, gem, "duck.default"};
        DebugConsoleCommands::SetUserAccess({[this] { return user; },
                                             [this](int nextCoin, int nextGem) {
                                                 user->coin = nextCoin;
                                                 user->gem = nextGem;
                                                 // Counts calls, letting a test tell one grant from
                                                 // two that end on the same totals.
                                                 ++grants;
                                             }});
    }

    // Empty until SignIn; the grant hook dereferences it without a check.
    std::optional<DebugConsoleCommands::UserSnapshot> user;
    int grants = 0;
    // Built with the fixture, before SetUp runs, so it may already hold lines from the scene's own
    // start.
    LogCapture log;
};

TEST_F(DebugConsoleCommandsTest, TheConsoleIsNeverLoadedSoNoCommandIsReachable) {
    EXPECT_FALSE(DebugConsoleLoader::ShouldLoadConsole());
    // The object count is compared around the spawn, so anything the loader created would show up
    // whatever its name.
    const int before = runtime.ObjectCount();
    DebugConsoleLoader::SpawnConsole();
    EXPECT_EQ(runtime.ObjectCount(), before);
    EXPECT_EQ(DebugConsoleCommands::Commands().size(), 13u);
    // Pins the positions of the two commands that change player data, so inserting an entry before
    // them fails here.
    EXPECT_STREQ(DebugConsoleCommands::Commands()[8].name, "wallet.add");
    EXPECT_STREQ(DebugConsoleCommands::Commands()[9].name, "save.clear");
}

TEST_F(DebugConsoleCommandsTest, TimeScaleClampsNegativeToZero) {
    DebugConsoleCommands::SetTimeScale(-2.0f);
    // The number is checked as well as the text, because "Time.timeScale = 0" is also the
    // beginning of the line for 0.5.
    EXPECT_FLOAT_EQ(Platform::Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("Time.timeScale = 0", LogLevel::Info));
    log.Clear();
    DebugConsoleCommands::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Platform::Engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(log.Contains("Time.timeScale = 0.5"));
}

// No hooks are installed here, so both commands take the path where CurrentUser gives nullopt.
TEST_F(DebugConsoleCommandsTest, WalletAddWithoutAUserOnlyWarns) {
    DebugConsoleCommands::AddToWallet(100, 0);
    EXPECT_TRUE(log.Contains("No user logged in — cannot grant wallet.", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("Wallet now"));
    DebugConsoleCommands::PrintUser();
    EXPECT_TRUE(log.Contains("No user logged in (UserData.CurrentUser is null).", LogLevel::Warning));
}

TEST_F(DebugConsoleCommandsTest, WalletAddRaisesTheWalletByTheArgumentsOnce) {
    SignIn(50, 7);
    // 50 + 100 gives 150 coins, and 7 + 0 leaves the gems at 7.
    DebugConsoleCommands::AddToWallet(100, 0);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(user->coin, 150);
    EXPECT_EQ(user->gem, 7);
    EXPECT_TRUE(log.Contains("Wallet now Coin: 150, Gem: 7"));
    // Negative amounts are deducted: 150 - 20 is 130 coins and 7 - 7 is 0 gems.
    DebugConsoleCommands::AddToWallet(-20, -7);
    EXPECT_EQ(user->coin, 130);
    EXPECT_EQ(user->gem, 0);
    DebugConsoleCommands::PrintUser();
    EXPECT_TRUE(log.Contains("Uid: u-1\nUsername: chef\nCoin: 130, Gem: 0\nSkin: duck.default"));
}

TEST_F(DebugConsoleCommandsTest, OpenOfAnUnknownScreenListsTheKnownOnesAndRemembersNothing) {
    HN::UI::HNUIScreenRegistry::Register("LobbyScreen", BuildPanel);
    HN::UI::HNUIScreenRegistry::Register("RejoinPopup", BuildPanel);
    // The registry's exception is caught inside the command, and its message becomes the error
    // line checked below.
    DebugConsoleCommands::OpenScreen("NoSuchScreen");
    EXPECT_TRUE(
        log.Contains("Unknown screen 'NoSuchScreen'. Known: LobbyScreen, RejoinPopup", LogLevel::Error));
    EXPECT_FALSE(DebugConsoleCommands::HasOpenScreen());
    log.Clear();
    // Closing stays silent because the failed open never stored a handle.
    DebugConsoleCommands::CloseScreen();
    EXPECT_FALSE(log.Contains("Closed debug screen canvas."));

    DebugConsoleCommands::ListScreens();
    EXPECT_TRUE(log.Contains("Screens (2):\nLobbyScreen\nRejoinPopup"));
}

TEST_F(DebugConsoleCommandsTest, ASecondOpenClosesTheFirstCanvas) {
    HN::UI::HNUIScreenRegistry::Register("LobbyScreen", BuildPanel);
    HN::UI::HNUIScreenRegistry::Register("RejoinPopup", BuildPanel);
    DebugConsoleCommands::OpenScreen("LobbyScreen");
    EXPECT_TRUE(log.Contains("Opened LobbyScreen — close with ui.close"));
    EXPECT_NE(GameObject::Find("Canvas_LobbyScreen"), nullptr);

    DebugConsoleCommands::OpenScreen("RejoinPopup");
    // Looks among inactive objects too, so a first canvas that was merely hidden would fail the
    // test.
    EXPECT_EQ(GameObject::FindIncludingInactive("Canvas_LobbyScreen"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas_RejoinPopup"), nullptr);
    EXPECT_TRUE(log.Contains("Closed debug screen canvas."));

    DebugConsoleCommands::CloseScreen();
    EXPECT_EQ(GameObject::FindIncludingInactive("Canvas_RejoinPopup"), nullptr);
    // The handle is cleared as well as the object destroyed.
    EXPECT_FALSE(DebugConsoleCommands::HasOpenScreen());
}

TEST_F(DebugConsoleCommandsTest, RecentAnalyticsRightAfterStartPrintsOnlyTheEmptyLine) {
    // Removes lines captured during set-up, so the count below covers this command alone.
    log.Clear();
    DebugConsoleCommands::PrintRecentAnalytics();
    int emptyLines = 0;
    for (const auto& line : log.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        emptyLines += line.text.rfind("[analytics.recent] ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(emptyLines, 1);
    EXPECT_FALSE(log.Contains("--- Recent analytics"));
    EXPECT_FALSE(log.Contains("has login"));
}

TEST_F(DebugConsoleCommandsTest, FpsAndDebugToggleReportTheNewValue) {
    DebugConsoleCommands::SetTargetFps(-1);
    EXPECT_TRUE(log.Contains("targetFrameRate = -1"));
    // Compared with the earlier value, so the test does not depend on the flag's default.
    const bool before = Telemetry::AnalyticsEvents::DebugLog();
    DebugConsoleCommands::ToggleAnalyticsDebug();
    EXPECT_NE(Telemetry::AnalyticsEvents::DebugLog(), before);
    // With no frame settings installed, the -1 stored by SetTargetFps comes back here, and the
    // vertical sync count falls back to 0.
    DebugConsoleCommands::PrintSystemInfo();
    EXPECT_TRUE(log.Contains("--- System Info ---\nDevice: "));
    EXPECT_TRUE(log.Contains("Target FPS: -1, vSync: 0"));
}

}  // namespace
}  // namespace Hobnook::Core
