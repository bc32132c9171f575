/*
 * Checks the two-team results screen against its real template, reading labels and style classes
 * by element name. The fixture builds a new screen for each test and stops at once if the view is
 * missing, since the helpers use it without a null check. Frames are stepped by hand to catch
 * counts midway, and the scheduler is run until idle to let a leave finish.
 */
#include "ui/screens/results/GameOverPvpScreen.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/document/Button.h"
#include "ui/screens/results/ResultsScreenTestScene.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Audio::AudioCueId;

class GameOverPvpScreenTest : public ResultsScreenTestScene {
protected:
    void SetUp() override {
        ResultsScreenTestScene::SetUp();
        Platform::Engine::GameObject* root = GameOverPvpScreen::Build(*parent);
        screen = root->GetComponent<GameOverPvpScreen>();
        ASSERT_NE(screen->View(), nullptr) << "the packaged template loads";
    }
    std::string Text(const std::string& name) { return ResultsScreenTestScene::Text(screen->View(), name); }
    bool Winner(const std::string& team) { return screen->View()->Q(team)->ClassListContains("winner"); }

    GameOverPvpScreen* screen = nullptr;
};

// Goes through all the states of the winner: none, blue, red, and none again. The second switch
// shows that the class is removed from the former winner as well as added to the new one.
TEST_F(GameOverPvpScreenTest, TheRibbonsFollowTheRecordedWinner) {
    EXPECT_EQ(Text("outcome-blue"), "");
    EXPECT_EQ(Text("outcome-red"), "");
    screen->SetWinLabels(true);
    EXPECT_EQ(Text("outcome-blue"), "Win");
    EXPECT_EQ(Text("outcome-red"), "Lose");
    EXPECT_TRUE(Winner("blue"));
    EXPECT_FALSE(Winner("red"));
    screen->SetWinLabels(false);
    EXPECT_EQ(Text("outcome-blue"), "Lose");
    EXPECT_EQ(Text("outcome-red"), "Win");
    EXPECT_FALSE(Winner("blue"));
    EXPECT_TRUE(Winner("red"));
    screen->ClearWinLabels();
    EXPECT_EQ(Text("outcome-blue"), "");
    EXPECT_FALSE(Winner("blue"));
    EXPECT_FALSE(Winner("red"));
}

// The second call asks for the opposite outcome and must still add nothing, so the first result is
// the one heard.
TEST_F(GameOverPvpScreenTest, TheOutcomeSoundPlaysOnlyOnTheFirstCall) {
    screen->PlayOutcomeSound(false);
    screen->PlayOutcomeSound(true);
    EXPECT_EQ(cues, std::vector<AudioCueId>{AudioCueId::LoseGame});
}

// Three frames are too few to reach 120, which proves a count is running. Deactivating the object
// then triggers OnDisable, and all six labels must jump to the stored numbers.
TEST_F(GameOverPvpScreenTest, BothTeamsCountUpAndDisablingShowsTheFinalValues) {
    screen->SetTeamStats(true, 5, 2, 120);
    screen->SetTeamStats(false, 3, 4, 80);
    Frames(3);
    EXPECT_NE(Text("score-blue"), "120") << "still counting";
    screen->GetGameObject().SetActive(false);
    EXPECT_EQ(Text("delivered-blue"), "5");
    EXPECT_EQ(Text("failed-blue"), "2");
    EXPECT_EQ(Text("score-blue"), "120");
    EXPECT_EQ(Text("delivered-red"), "3");
    EXPECT_EQ(Text("failed-red"), "4");
    EXPECT_EQ(Text("score-red"), "80");
}

// Uneven lists, one blue player and two red, would expose a swapped team flag. Clearing red is
// checked on red's own container.
TEST_F(GameOverPvpScreenTest, PlayersGoToTheirTeamsListAndNextRunsTheVersusLeave) {
    screen->AddPlayer(true, "Bo", "dog");
    screen->AddPlayer(false, "Ra", "cat");
    screen->AddPlayer(false, "Ri", "deer");
    EXPECT_EQ(screen->PlayerContainerBlue()->ChildCount(), 1);
    EXPECT_EQ(screen->PlayerContainerRed()->ChildCount(), 2);
    screen->ClearPlayers(false);
    EXPECT_EQ(screen->PlayerContainerRed()->ChildCount(), 0);

    environment.room->members = {"me", "friend"};
    screen->PressNext();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(log.Contains("[GameOverPvpScreen] Next pressed - return to lobby"));
    EXPECT_FALSE(environment.Called("report:game_over_pvp"));
    EXPECT_TRUE(environment.Called("load:Lobby"));
    // The sequence reached the lobby load, so the pending state is not undone and a second press
    // cannot start another leave.
    EXPECT_FALSE(screen->View()->Q<Doc::Button>("next")->EnabledSelf()) << "a run that navigated keeps Next off";
}

}  // namespace
}  // namespace HN::UI::Screens
