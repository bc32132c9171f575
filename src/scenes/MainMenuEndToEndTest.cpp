// The main menu against a fresh hobnook-devserver process, through the
// game's backend client over libcurl: the "MainMenu" scene's bootstrap puts
// the menu up, a signed-in player's menu shows the
// server's wallet, "Story Mode" with four players and "Create Room" through
// the UI driver loads "Lobby" with the host intent, and a typed room code
// loads it with a join by id. It lives beside the bootstrap, since no screen
// may include a scene.

#include <gtest/gtest.h>

#include <string>

#include "net/session/intent/LobbySessionIntent.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "scenes/LiveMainMenuTestScene.h"
#include "ui/screens/menu/MainMenuScreen.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;

class MainMenuEndToEndTest : public Testing::LiveMainMenuTestScene {
protected:
    // The road into the menu: the router loads "MainMenu" and its bootstrap shows the screen.
    MainMenuScreen* EnterMenu() {
        manager->ClearScreen();
        EXPECT_TRUE(router->TryLoadMainMenu());
        EXPECT_EQ(LoadTarget(), "MainMenu");
        // The wipe blocks touches until it has swept away.
        Settle(2.0f);
        Platform::Engine::GameObject* screen = manager->CurrentScreen();
        return screen != nullptr ? screen->GetComponent<MainMenuScreen>() : nullptr;
    }
};

TEST_F(MainMenuEndToEndTest, CreateRoomWithFourPlayersAndAJoinByTypedCodeBothLoadTheLobby) {
    SignUp("Menu Cook");
    InstallRoomFlow();
    MainMenuScreen* menu = EnterMenu();
    ASSERT_NE(menu, nullptr) << "the scene's bootstrap shows the installed menu";
    ASSERT_TRUE(replies.WaitFor([&] {
        return LogCount("[MainMenuScreen] Wallet refreshed from server") == 1;
    })) << "the menu asks the server for the wallet when it opens";
    EXPECT_EQ(TextOf("username"), "Menu Cook");
    EXPECT_EQ(TextOf("coin-label"), std::to_string(UserData::CurrentUser()->Coin()));
    EXPECT_EQ(TextOf("gem-label"), std::to_string(UserData::CurrentUser()->Gem()));
    EXPECT_FALSE(Shown("offline")) << "the backend is reachable";

    ASSERT_EQ(Click("story"), Platform::UI::UiLayer::Document);
    Settle();
    Click("FourPlayers");
    Settle(0.1f);
    Click("CreateRoom");
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::Host);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "FourPlayers");
    EXPECT_TRUE(LobbySessionIntent::IsPublicRoom);
    EXPECT_EQ(LoadTarget(), "Lobby");

    ASSERT_NE(EnterMenu(), nullptr);
    ASSERT_EQ(Click("story"), Platform::UI::UiLayer::Document);
    Settle();
    Click("JoinByCode");
    Settle();
    ASSERT_TRUE(UiDriver::Type("CodeInput", "q7wk3d"));
    Click("JoinButton");
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "Q7WK3D");
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "");
    EXPECT_EQ(LoadTarget(), "Lobby");
}

}  // namespace
}  // namespace HN::UI::Screens
