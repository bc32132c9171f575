/*
 * Runs whole matches in the test world and leaves them through Escape, the stop button and a
 * direct call. The open-editor handler is replaced by one that records the state of the world at
 * the moment the editor opens, because the order of the teardown matters and could not be seen
 * afterwards. A catalog run is the counterexample, with no return object and the main menu as its
 * exit.
 */
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/maps/testplay/MapTestPlayStopButton.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/document/Button.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Platform::Engine::GameObject;
using Testing::BurgerMap;
using Testing::MapFlowSession;

class MapTestPlayReturnHotkeyTest : public Testing::MapTestPlayTestWorld {
protected:
    // A test play of the map, applied and running, with its return object.
    void StartTestPlay() {
        // The gym is built only once per test, so a second test play in the same test reuses the
        // match that the first one aborted and must start it again.
        if (gym.match.round == nullptr) {
            gym = BuildGym();
        }
        PrepareTestPlay(BurgerMap());
        // Read after the run is prepared, so it is the id of the test play and not that of the
        // editor session before it.
        runSession = MapFlowSession::SessionId();
        MapTestPlayReturnHost::Ensure();
        MapTestPlaySceneApplier::CreateApplierHost();
        Frames(0.3f);
        ASSERT_TRUE(MapFlowSession::UgcLayoutReady());
        ASSERT_TRUE(gym.match.round->MatchActive.Value());
        ASSERT_NE(GameObject::Find("[MapTestPlayReturn]"), nullptr);
        // What the editor finds when it opens.
        MapEditorReturnBridge::OpenEditorHandler = [this] {
            // Appends four entries per opening, in the order of expectedAtOpen. A second opening
            // without a clear in between would leave eight entries and fail the comparison.
            seenAtOpen.push_back(gym.match.round->MatchActive.Value() ? "match running" : "match aborted");
            seenAtOpen.push_back(GameObject::Find("[MapTestPlayApplier]") != nullptr ? "applier" : "no applier");
            seenAtOpen.push_back(MapFlowSession::IsEditorSession() ? "editor session" : "no editor session");
            seenAtOpen.push_back(GameObject::Find("[MapTestPlayReturn]") != nullptr ? "return host" : "no return host");
            opened.push_back("editor");
        };
    }

    const std::vector<std::string> expectedAtOpen = {"match aborted", "no applier", "editor session",
                                                     "no return host"};
    Platform::Input::InputSystem input{harness.Runtime()};
    Match::LevelKitchen gym;
    std::int32_t runSession = 0;
    std::vector<std::string> seenAtOpen;
};

TEST_F(MapTestPlayReturnHotkeyTest, EscapeAbortsTheMatchRemovesTheTestPlayAndOpensTheEditorAgain) {
    StartTestPlay();
    input.GetKeyboard()[Platform::Input::Key::Escape].Press();
    // Time has to pass while the key is down, since the hotkey looks for the press in its own
    // Update.
    Frames(2 * FrameSeconds);
    input.GetKeyboard()[Platform::Input::Key::Escape].Release();
    Frames(FrameSeconds);

    // Exactly one entry: holding the key over more than one frame must not open the editor twice.
    EXPECT_EQ(opened, std::vector<std::string>{"editor"});
    EXPECT_EQ(seenAtOpen, expectedAtOpen);
    EXPECT_GT(MapFlowSession::SessionId(), runSession) << "the editor session comes back with a new id";
    EXPECT_EQ(MapFlowSession::DraftId(), "draft-1");
    EXPECT_FALSE(MapFlowSession::HasReturnEditorSession());
    EXPECT_TRUE(log.Contains("[RoundController] match aborted \u2014 map-editor stop test"));
}

TEST_F(MapTestPlayReturnHotkeyTest, TheStopButtonAndTheEndOfTheMatchReturnTheSameWay) {
    StartTestPlay();
    GameObject* host = GameObject::Find("[MapTestPlayReturn]");
    const MapTestPlayStopButton* stop = host->GetComponent<MapTestPlayStopButton>();
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(stop->GetButton(), nullptr) << "a test play has its stop button";
    EXPECT_EQ(stop->GetButton()->Name(), "StopTestButton");
    EXPECT_EQ(stop->GetButton()->Text(), "Stop");
    stop->GetButton()->Clicked.Raise();
    // No frame runs between the click and this check, so the whole return has to happen inside the
    // click's handler.
    EXPECT_EQ(seenAtOpen, expectedAtOpen);

    // The next test play, ended by its match ending (the app's match-over handler).
    seenAtOpen.clear();
    StartTestPlay();
    // Calls the exit directly, standing in for the match-over handler, and expects the same four
    // observations as the button gave.
    MapTestPlayReturnHotkey::ReturnToEditor();
    EXPECT_EQ(seenAtOpen, expectedAtOpen);
}

TEST_F(MapTestPlayReturnHotkeyTest, ACatalogRunHasNoStopButtonAndLeavesForTheMainMenu) {
    gym = BuildGym();
    PrepareCatalogRun(BurgerMap());
    MapTestPlayReturnHost::Ensure();
    // Ensure does nothing here because a catalog run records no editor session to go back to.
    EXPECT_EQ(GameObject::Find("[MapTestPlayReturn]"), nullptr);
    MapTestPlaySceneApplier::CreateApplierHost();
    Frames(0.3f);
    MapTestPlayReturnHotkey::ReturnToEditor();
    EXPECT_EQ(opened, std::vector<std::string>{"main menu"});
    // With no editor session to restore, the exit must clear the intent completely, or the main
    // menu would still be in a custom-map context.
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None);
    EXPECT_FALSE(gym.match.round->MatchActive.Value());
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
