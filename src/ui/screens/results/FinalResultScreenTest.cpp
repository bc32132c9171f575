/*
 * Tests the closing screen of a run through its public setters and the labels and objects they
 * change. Each test gets a freshly built screen from the fixture, already filled with sample rows
 * and cards, so counts and ranks start from those samples. The Next tests share the fixture's
 * environment, which records calls, and the results leave guard, which lets one leave run at a
 * time. The last test builds the screen by its registered name instead.
 */
#include "ui/screens/results/FinalResultScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/results/FinalResultPlayerStatItem.h"
#include "ui/screens/results/ResultsCanvasTestScene.h"
#include "ui/screens/results/ResultsScreens.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class FinalResultScreenTest : public Testing::ResultsCanvasTestScene {
protected:
    // Base set-up comes first because Build needs the parent that ScreenParent() supplies. One
    // frame then runs, so each test starts from a screen that has been through an update.
    void SetUp() override {
        ResultsCanvasTestScene::SetUp();
        screen = FinalResultScreen::Build(ScreenParent())->GetComponent<FinalResultScreen>();
        Frame();
    }
    static std::string NameOf(FinalResultPlayerStatItem* row) { return row->NameLabel->text; }

    FinalResultScreen* screen = nullptr;
};

// Two sample rows exist after Build, so the first added row is #3 and the next #4. After a clear
// the numbering restarts at #1, since rank is the current row count plus one.
TEST_F(FinalResultScreenTest, RowsAreRankedAfterTheSamplesAndFromOneAfterAClear) {
    EXPECT_EQ(screen->PlayerStatCount(), 2);
    EXPECT_EQ(screen->CardCount(), FinalResultScreen::SampleCardCount);
    FinalResultPlayerStatItem* third = screen->AddPlayerStat("Zed", 40, "Cat");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(NameOf(third), "#3 CHEF: Zed");
    EXPECT_EQ(third->ScoreLabel->text, "Score: 40");
    EXPECT_EQ(NameOf(screen->AddPlayerStat("Ann", 1, "")), "#4 CHEF: Ann");

    screen->ClearPlayerStats();
    Frame();
    EXPECT_EQ(screen->PlayerStatCount(), 0);
    EXPECT_EQ(UiDriver::FindCanvasObject("PlayerStatItem"), nullptr);
    // Markup in a name must stay visible as typed, so the label is expected to have rich text off.
    FinalResultPlayerStatItem* first = screen->AddPlayerStat("<b>Rex</b>", 7, "");
    EXPECT_EQ(NameOf(first), "#1 CHEF: <b>Rex</b>") << "a player's name is shown exactly";
    EXPECT_FALSE(first->NameLabel->richText);

    screen->ClearCards();
    EXPECT_EQ(screen->CardCount(), 0);
}

// Coins show with a plus sign even when there are no gems, while zero gems hide the whole gem row.
// The win banner is already up before SetRunComplete is called, so a finished run is the built
// state.
TEST_F(FinalResultScreenTest, TheGemRowShowsOnlyForGemsAndTheBannerFollowsTheRun) {
    screen->SetRewards(250, 0);
    EXPECT_EQ(screen->RewardCoinLabel->text, "+250");
    EXPECT_FALSE(UiDriver::IsShown("GemRow"));
    screen->SetRewards(250, 3);
    EXPECT_TRUE(UiDriver::IsShown("GemRow"));
    EXPECT_EQ(screen->RewardGemLabel->text, "+3");

    screen->SetDay(4, 10);
    EXPECT_EQ(screen->DayLabel->text, "Day: 4/10");
    EXPECT_TRUE(UiDriver::IsShown("win banner"));
    EXPECT_FALSE(UiDriver::IsShown("game over banner"));
    screen->SetRunComplete(false);
    EXPECT_FALSE(UiDriver::IsShown("win banner"));
    EXPECT_TRUE(UiDriver::IsShown("game over banner"));
}

// Next leads nowhere yet: it completes a deferred logout and must give the
// guard back, or every later leave of this results scene is refused.
TEST_F(FinalResultScreenTest, NextCompletesAPendingLogoutOnceAndGivesTheGuardBack) {
    environment.pendingLogout = true;
    ASSERT_EQ(UiDriver::Click("NextButton"), UiLayer::Canvas);
    UiDriver::Click("NextButton");
    // Calling the handler directly bypasses the button, so this third press proves that the
    // handler itself ignores repeats and not just the disabled button.
    screen->OnNextPressed();
    EXPECT_EQ(environment.calls, std::vector<std::string>{"logout-check"});
    EXPECT_FALSE(environment.pendingLogout);
    EXPECT_TRUE(log.Contains("[FinalResultScreen] Next pressed - return to lobby (stub)"));
    EXPECT_FALSE(screen->NextButton->interactable);
    EXPECT_EQ(screen->NextButtonLabel->text, "Loading");
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_TRUE(ResultsLeaveGuard::TryBegin()) << "another leave may start";
}

// The test takes the guard itself to stand for another leave. A refused press must change nothing:
// no call is made and Next stays usable for a later try.
TEST_F(FinalResultScreenTest, NextWaitsWhileAnotherLeaveHoldsTheGuard) {
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    screen->OnNextPressed();
    EXPECT_TRUE(environment.calls.empty());
    EXPECT_TRUE(screen->NextButton->interactable);
    EXPECT_TRUE(ResultsLeaveGuard::IsInFlight()) << "the other leave keeps its guard";
}

TEST_F(FinalResultScreenTest, TheConsoleOpensTheScreenByName) {
    ResultsScreens::Register();
    Platform::Engine::GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("FinalResultScreen");
    ASSERT_NE(canvas, nullptr);
    auto* opened = canvas->GetComponentInChildren<FinalResultScreen>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->PlayerStatCount(), 2);
    // This canvas comes from the registry and not from the fixture's Build, so the test destroys
    // it itself.
    Platform::Engine::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace HN::UI::Screens
