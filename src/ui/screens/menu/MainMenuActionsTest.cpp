/*
 * Presses the menu's buttons and calls its handlers, then checks what comes out: hook calls,
 * popups, toasts, log lines, the load target and opened links. The hooks are lambdas over a test's
 * own locals, so a test can count calls or change an answer between two presses. Several steps
 * turn the menu off and on, because that is when it reads its gates again and joins or leaves the
 * lobby event. The create policy and the map session are static, so the teardown clears them
 * before the next test.
 */
#include <gtest/gtest.h>

#include "gameplay/levels/LevelSession.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/maps/MapFlowSession.h"
#include "net/session/ProductLobbySession.h"
#include "platform/device/IUrlOpener.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Element.h"
#include "save/LevelProgressStore.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/toolkit/ConfirmPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::CreateMapEntryPolicy;
using Platform::UI::UiDriver;

class MainMenuActionsTest : public Testing::MainMenuTestScene {
protected:
    void TearDown() override {
        CreateMapEntryPolicy::ResetStatics();
        Hobnook::Gameplay::Maps::MapFlowSession::ClearAll();
        MainMenuTestScene::TearDown();
    }
};

TEST_F(MainMenuActionsTest, CreateMapIsGatedByClearedStoryLevels) {
    int catalogOpens = 0;
    MainMenuHooks::Hooks hooks;
    hooks.OpenCreateMapList = [&] { ++catalogOpens; };
    MainMenuHooks::Install(hooks);
    MainMenuScreen* menu = ShowMenu();
    EXPECT_FLOAT_EQ(UiDriver::FindElement("create")->ResolvedStyle().opacity, 0.55f) << "dimmed while locked";

    Click("create");
    Settle();
    // With no popup up this gives null, so the assert below reports the failure instead of a crash
    // here.
    auto* notice = manager->TopPopup() != nullptr ? manager->TopPopup()->GetGameObject().GetComponent<ConfirmPopup>()
                                                  : nullptr;
    ASSERT_NE(notice, nullptr) << "the locked notice";
    EXPECT_EQ(notice->MessageLabel->text, "Play 2 levels to unlock Create Map.");
    // The flag is read from the button's parent, because it is that object which is switched off
    // in the one-button form.
    EXPECT_FALSE(notice->CancelButton->GetTransform().Parent()->GetGameObject().ActiveSelf()) << "one button";
    EXPECT_EQ(catalogOpens, 0);
    manager->ClearPopups();
    Settle();

    // Levels 1 and 2 get 3 and 1 stars: that makes the two cleared levels the notice asked for,
    // and a single star is enough to count.
    ASSERT_TRUE(Hobnook::Save::LevelProgressStore::RecordStars(1, 3));
    ASSERT_TRUE(Hobnook::Save::LevelProgressStore::RecordStars(2, 1));
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(0.1f);
    EXPECT_FLOAT_EQ(UiDriver::FindElement("create")->ResolvedStyle().opacity, 1.0f);
    Click("create");
    EXPECT_EQ(catalogOpens, 1);
    EXPECT_EQ(analytics.Count("create_map_started"), 1);
}

TEST_F(MainMenuActionsTest, TheLastMatchReplayFallsBackToAPackagedSceneOrAborts) {
    bool started = false;
    int cleared = 0;
    MainMenuHooks::Hooks hooks;
    hooks.Replays.HasLastReplay = [] { return true; };
    // Read by reference: the first press is refused, and the later ones succeed once the flag is
    // flipped.
    hooks.Replays.StartLastReplay = [&] { return started; };
    hooks.Replays.ClearActivePlaybackState = [&] { ++cleared; };
    hooks.Replays.ActiveHeader = [] {
        MainMenuHooks::ReplayHeader header;
        header.isCustomMap = true;
        header.mapId = "map-1";
        header.customMapJson = "{\"tiles\":[]}";
        return std::optional<MainMenuHooks::ReplayHeader>(header);
    };
    MainMenuHooks::Install(hooks);
    MainMenuScreen* menu = ShowMenu();

    menu->OnRelayLastMatchRequested();
    EXPECT_EQ(ToastCount("No match to replay yet"), 1);
    EXPECT_FALSE(RouterLoading());

    started = true;
    menu->OnRelayLastMatchRequested();
    // No frame runs between the two presses, so the second arrives while the first load is still
    // pending and must not log or load again.
    menu->OnRelayLastMatchRequested();
    EXPECT_EQ(LogCount("Relay Last Match \u2192 LoadGame scene=KitchenGym"), 1) << "a second press waits for the first";
    EXPECT_EQ(Hobnook::Gameplay::Maps::MapFlowSession::MapId(), "map-1");
    EXPECT_EQ(LoadTarget(), "Level_1_1_1") << "the user map's scene is not packaged here";
    // Neither the refused start nor the fallback to a packaged scene drops the playback state, so
    // the count stays 0 over all three presses.
    EXPECT_EQ(cleared, 0);
}

TEST_F(MainMenuActionsTest, TheOnlineRoomsLeftOverToastsAndTheCommunityLink) {
    MainMenuScreen* menu = ShowMenu();
    // An empty reason gets the default text; "Host left" below is shown as it is.
    Hobnook::Net::Session::ProductLobbySession::GlobalForcedOutOfLobby().Raise("");
    EXPECT_EQ(ToastCount("You were removed from the lobby"), 1);
    EXPECT_FLOAT_EQ(presenter.durations.back(), 3.0f);
    menu->GetGameObject().SetActive(false);
    Hobnook::Net::Session::ProductLobbySession::GlobalForcedOutOfLobby().Raise("Host left");
    EXPECT_EQ(ToastCount("Host left"), 0) << "only while the menu is up";
    // Off and on once more: a subscription left behind by an earlier activation would show the
    // next toast twice.
    menu->GetGameObject().SetActive(true);
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Hobnook::Net::Session::ProductLobbySession::GlobalForcedOutOfLobby().Raise("Host left");
    EXPECT_EQ(ToastCount("Host left"), 1) << "never subscribed twice";

    Platform::Device::HeadlessUrlOpener opener;
    MainMenuHooks::SetDevices(nullptr, &opener);
    EXPECT_FALSE(Shown("discord")) << "no link configured: not offered";
    // Called directly, as the hidden button cannot be clicked; the handler has to check for a link
    // itself.
    menu->OnDiscordPressed();
    EXPECT_TRUE(opener.Opened().empty()) << "no link configured";
    MainMenuHooks::SetDiscordLink("https://discord.gg/hobnook");
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(0.1f);
    ASSERT_TRUE(Shown("discord")) << "offered once a link is installed";
    Click("discord");
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://discord.gg/hobnook"}));
}

}  // namespace
}  // namespace HN::UI::Screens
