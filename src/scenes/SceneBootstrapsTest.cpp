/*
 * Drives the lobby and main menu bootstraps, the level loader wiring and the ready button text
 * against fakes. The fixture installs a fake environment into static state, StartBootstrap adds a
 * bootstrap component and runs one frame, and the tests then read what the fakes recorded: a
 * journal of calls in order, the drawn lobby seats, the toasts and the captured log. The
 * environment, the editor hooks and the map flow session are static, so they are reset before and
 * after every fixture test. Room and environment fields must be set before StartBootstrap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/MapFlowSession.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "scenes/FakeSceneBootstrapEnvironment.h"
#include "scenes/LiveSceneBootstrapEnvironment.h"
#include "scenes/LobbySceneBootstrap.h"
#include "scenes/MainMenuSceneBootstrap.h"
#include "scenes/MapEditorShellHooks.h"
#include "scenes/MatchSceneLoaderWiring.h"

namespace Hobnook::Core {
namespace {

using Net::Lobby::GameMode;
using Net::Lobby::RosterMember;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Testing::FakeRoom;
using Testing::FakeSceneBootstrapEnvironment;

// The id is built from the name, so rows of one roster need different names to get different ids:
// "a" gives "uid-a".
RosterMember Row(const std::string& name, bool ready, int joinOrder) {
    return RosterMember("uid-" + name, name, "duck.default", "", ready, joinOrder);
}

class SceneBootstrapsTest : public ::testing::Test {
protected:
    // Must stay declared above runtime, which is constructed from it; members are initialized in
    // declaration order.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    FakeSceneBootstrapEnvironment environment;
    FakeRoom room;
    LogCapture log;

    // StartBootstrap hands the bootstrap no environment, so the fake has to be installed before a
    // test body starts one.
    void SetUp() override {
        LiveSceneBootstrapEnvironment::Install(&environment);
        MapEditorShellHooks::Clear();
        Gameplay::Maps::MapFlowSession::ResetStatics();
    }
    // The installed pointer refers to a fixture member, so it is taken out here, before that
    // member is destroyed.
    void TearDown() override {
        LiveSceneBootstrapEnvironment::Install(nullptr);
        MapEditorShellHooks::Clear();
        Gameplay::Maps::MapFlowSession::ResetStatics();
    }

    // Advances the clock by a sixtieth of a second and runs exactly one frame, so expectations
    // after the call see the state that frame left. Calling it twice in a test adds a second
    // bootstrap object.
    template <typename T>
    T* StartBootstrap() {
        T* bootstrap = Platform::Engine::GameObject::Create("Bootstrap")->AddComponent<T>();
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
        return bootstrap;
    }
};

TEST(LobbyReadyButtonText, FirstRuleThatApplies) {
    struct Case {
        bool localReady;
        bool singleplay;
        std::vector<RosterMember> roster;
        const char* text;
    };
    // The cases pin the order of the rules. Not being ready locally gives "READY" even if the
    // whole roster is ready (last case); solo play then starts with a single row; fewer than two
    // rows waits; otherwise the text counts ready rows over all rows, so two ready out of four is
    // "READY 2/4", until everyone is ready.
    const Case cases[] = {
        {false, true, {Row("a", true, 0)}, "READY"},
        {true, true, {Row("a", true, 0)}, "STARTING\xE2\x80\xA6"},
        {true, false, {Row("a", true, 0)}, "WAITING FOR PLAYERS"},
        {true, false, {}, "WAITING FOR PLAYERS"},
        {true, false, {Row("a", true, 0), Row("b", false, 1)}, "READY 1/2"},
        {true, false, {Row("a", true, 0), Row("b", true, 1)}, "STARTING\xE2\x80\xA6"},
        {true, false, {Row("a", true, 0), Row("b", true, 1), Row("c", false, 2), Row("d", false, 3)}, "READY 2/4"},
        {false, false, {Row("a", true, 0), Row("b", true, 1)}, "READY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbySceneBootstrap::ReadyButtonText(c.localReady, c.singleplay, c.roster), c.text)
            << c.roster.size() << " rows, local ready " << c.localReady << ", solo " << c.singleplay;
    }
}

TEST_F(SceneBootstrapsTest, AFourPlayerRoomWithThreeRowsShowsFourSeatsTheFourthCleared) {
    room.mode = GameMode::FourPlayers;
    room.rows = {Row("Ann", true, 0), Row("Bo", false, 1), Row("Cy", true, 2)};
    environment.room = &room;
    environment.localReady = true;
    StartBootstrap<LobbySceneBootstrap>();
    ASSERT_NE(environment.lobbyScreen, nullptr);
    const Testing::FakeLobbyScreen& screen = *environment.lobbyScreen;
    EXPECT_EQ(screen.roomId, "ABC123");
    ASSERT_EQ(screen.slotCount, 4);
    // Three rows fill the first three seats, and the fourth must be cleared explicitly because the
    // mode, not the roster, sets the seat count.
    const std::vector<std::string> seats = {"Ann duck.default ready host", "Bo duck.default",
                                            "Cy duck.default ready", "cleared"};
    EXPECT_EQ(screen.seats, seats);
    // The total counts roster rows and not seats: Ann and Cy are ready out of three rows, although
    // four seats are shown.
    EXPECT_EQ(screen.readyText, "READY 2/3");
    EXPECT_EQ(room.reentered, 1) << "the room flow is told the lobby is back";
    ASSERT_TRUE(environment.levelLoader) << "the level loader is wired";
    const std::vector<std::string> expected = {"show LobbyScreen", "ads lobby_rematch", "reentered lobby"};
    EXPECT_EQ(environment.journal, expected);

    // Every room change redraws the roster, and the bootstrap stops listening when it goes.
    room.rows.push_back(Row("Di", true, 3));
    // Changing rows on the fake notifies nobody; the redraw comes from raising the event.
    room.RoomUpdated.Raise();
    EXPECT_EQ(environment.lobbyScreen->seats.back(), "Di duck.default ready");
    EXPECT_EQ(room.RoomUpdated.Count(), 1u);
    // Leaving the bootstrap's scene is what ends its subscription, so the listener count falls
    // from 1 to 0. The next scene needs no setup, hence the null callback.
    runtime.RegisterScene("Next", nullptr);
    ASSERT_TRUE(runtime.LoadScene("Next"));
    EXPECT_EQ(room.RoomUpdated.Count(), 0u);
}

TEST_F(SceneBootstrapsTest, ALobbyWithoutARoomShowsTheScreenAndWarns) {
    environment.room = nullptr;
    StartBootstrap<LobbySceneBootstrap>();
    EXPECT_TRUE(log.Contains("[LobbySceneBootstrap] No room \xE2\x80\x94 play from Boot. Showing an empty room.",
                             LogLevel::Warning));
    ASSERT_NE(environment.lobbyScreen, nullptr);
    EXPECT_EQ(environment.lobbyScreen->slotCount, -1) << "no roster is drawn";
    // The full journal is compared, which also proves that "reentered lobby" is absent when there
    // is no room.
    const std::vector<std::string> expected = {"show LobbyScreen", "ads lobby_rematch"};
    EXPECT_EQ(environment.journal, expected);
}

TEST_F(SceneBootstrapsTest, TheLevelLoaderLoadsTheLevelsSceneOrLogsWhyNot) {
    MatchSceneLoaderWiring::Wire();
    ASSERT_TRUE(environment.levelLoader);
    environment.levelLoader(2);
    environment.levelLoader(9);
    const std::vector<std::string> expected = {"load Level_1_1_2"};
    EXPECT_EQ(environment.journal, expected) << "a level missing from the build loads nothing";
    EXPECT_TRUE(log.Contains("[MatchSceneLoaderWiring] level 9 scene 'Level_1_1_9' is not in this build",
                             LogLevel::Error));

    // The first Wire left a loader in place, so it is cleared here; otherwise the check below
    // would see the old one.
    environment.levelLoader = nullptr;
    environment.orchestrator = false;
    MatchSceneLoaderWiring::Wire();
    EXPECT_FALSE(environment.levelLoader) << "nothing to wire without an orchestrator";
}

TEST_F(SceneBootstrapsTest, TheMenuShowsTheRoomSessionsPendingNoticeOnce) {
    environment.pendingToasts = {"You were removed from the lobby"};
    StartBootstrap<MainMenuSceneBootstrap>();
    // The second start finds the notice already consumed: the menu is shown twice, yet only one
    // toast is recorded.
    StartBootstrap<MainMenuSceneBootstrap>();
    const std::vector<std::string> toasts = {"You were removed from the lobby 3s"};
    EXPECT_EQ(environment.toasts, toasts);
    EXPECT_TRUE(log.Contains("[MainMenuSceneBootstrap] product lobby pending toast: You were removed from the lobby"));
    EXPECT_EQ(std::count(environment.journal.begin(), environment.journal.end(), "show main menu"), 2);
    EXPECT_TRUE(environment.levelLoader);
}

TEST_F(SceneBootstrapsTest, BackFromATestPlayTheMenuRestoresTheEditorAndReopensItWhenAsked) {
    using Gameplay::Maps::MapFlowSession;
    MapFlowSession::BeginEditorCreateNew();
    // Preparing a test play moves the editor session aside: it becomes the one to return to and is
    // no longer current, which the two assertions confirm before the menu starts.
    MapFlowSession::PrepareTestPlayFromEditor("{}", "draft-1", "", "My Map");
    ASSERT_TRUE(MapFlowSession::HasReturnEditorSession());
    ASSERT_FALSE(MapFlowSession::IsEditorSession());
    std::vector<std::string> calls;
    bool pendingEditor = true;
    // Calls openMenu at once, so its "load MainMenu" lands in the journal ahead of the other menu
    // calls. These hooks capture locals by reference and may run only while the test body does;
    // TearDown clears them.
    MapEditorShellHooks::SetReturnHandlers = [&](std::function<void()>, std::function<void()> openMenu) {
        calls.push_back("handlers");
        openMenu();
    };
    MapEditorShellHooks::NotifyMainMenuLoaded = [&] { calls.push_back("menu loaded"); };
    MapEditorShellHooks::OpenMapEditor = [&] { calls.push_back("open editor"); };
    // Reads and clears the flag in one call, so a second query would answer false and the editor
    // opens once per request.
    MapEditorShellHooks::ConsumePendingOpenEditor = [&] {
        const bool pending = pendingEditor;
        pendingEditor = false;
        return pending;
    };
    StartBootstrap<MainMenuSceneBootstrap>();
    EXPECT_TRUE(MapFlowSession::IsEditorSession()) << "the remembered editor session is current again";
    const std::vector<std::string> expected = {"handlers", "menu loaded", "open editor"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(environment.journal.front(), "load MainMenu") << "the bridge's menu handler goes through the router";
}

}  // namespace
}  // namespace Hobnook::Core
