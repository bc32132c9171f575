/*
 * Drives the real popup on a test canvas and checks what a player would see: texts, bar fill, star
 * scale and the single use of Next. The fixture builds one popup per test and counts its
 * NextPressed events; Show supplies fixed day, score and food counts, so a test names only what it
 * varies. Animations are checked by letting time run with Frame or Settle, first partway and then
 * past the end. The last test goes through the screen registry and the interface instead of the
 * fixture's popup.
 */
#include "ui/screens/results/RoundSummaryPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Loc.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/results/ResultsCanvasTestScene.h"
#include "ui/screens/results/ResultsScreens.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class RoundSummaryPopupTest : public Testing::ResultsCanvasTestScene {
protected:
    void SetUp() override {
        ResultsCanvasTestScene::SetUp();
        // Both icons must exist before Build, which loads the Dog portrait at once; Cat is for the
        // test that changes it.
        WritePng("CharacterIcons/Dog", 8, 8);
        WritePng("CharacterIcons/Cat", 8, 8);
        popup = RoundSummaryPopup::Build(ScreenParent())->GetComponent<RoundSummaryPopup>();
        popup->SubscribeNextPressed([this] { ++nextPresses; });
    }

    // Empty name and character by default, so the portrait is left unchanged unless a test passes
    // an id.
    void Show(float progress, int stars, const std::string& name = "", const std::string& character = "") {
        popup->ShowSummary("DAY\n2/3", 1200, 5, 2, progress, stars, name, character);
    }
    // Reading x alone is enough, as the popup resets all three axes to the same value.
    float StarScale(int index) const { return popup->Stars[index]->GetTransform().LocalScale().x; }
    bool StarActive(int index) const { return popup->Stars[index]->GetGameObject().ActiveSelf(); }

    RoundSummaryPopup* popup = nullptr;
    int nextPresses = 0;
};

TEST_F(RoundSummaryPopupTest, RoundTwoOfThreeShowsItsDayScoreCountsAndFillsTwoThirds) {
    Show(2.0f / 3.0f, 2);
    popup->SetCurrentLevelText(2);
    // About 0.3 of 1.5 seconds is a fifth of the run. With the OutQuart ease that is 1 - 0.8^4, or
    // 0.59 of the way, so the fill is near 0.39: above zero and below two thirds.
    Settle(0.3f);
    EXPECT_GT(popup->ProgressBar->FillAmount(), 0.0f);
    EXPECT_LT(popup->ProgressBar->FillAmount(), 2.0f / 3.0f) << "the bar runs up over 1.5 s";
    // Brings the total to about 1.8 seconds, past the end of the tween.
    Settle(1.5f);
    EXPECT_EQ(popup->DayLabel->text, "DAY\n2/3");
    EXPECT_EQ(popup->ScoreLabel->text, "Score 1200");
    EXPECT_EQ(popup->SuccessCountLabel->text, "5");
    EXPECT_EQ(popup->FailedCountLabel->text, "2");
    EXPECT_EQ(popup->CurrentLevelLabel->text, "2");
    EXPECT_EQ(popup->DayTitleLabel->text, "DAY");
    EXPECT_NEAR(popup->ProgressBar->FillAmount(), 2.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(UiDriver::IsShown("RoundSummaryPopup"));

    // No new ShowSummary follows, so the changed text can only come from the binding made earlier.
    Hobnook::Core::Loc::SetLocale("fr");
    EXPECT_EQ(popup->ScoreLabel->text, "Points 1200") << "the score follows the language";
}

TEST_F(RoundSummaryPopupTest, StarsPopInOnlyWhenTheyFirstShow) {
    // With zero stars the popup is already up, so the next call tests stars that appear in a
    // visible popup.
    Show(0.5f, 0);
    Settle(1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(StarActive(i)) << i;
    }

    Show(0.5f, 2);
    // A short step, so that the pops are still under way when the scale is read.
    Frame(0.1f);
    EXPECT_TRUE(StarActive(0));
    EXPECT_TRUE(StarActive(1));
    EXPECT_FALSE(StarActive(2));
    EXPECT_LT(StarScale(0), 1.0f) << "popping in";
    Settle(0.5f);
    EXPECT_FLOAT_EQ(StarScale(0), 1.0f);
    EXPECT_FLOAT_EQ(StarScale(1), 1.0f);

    // Raises the count from 2 to 3 while the first two are at rest; a replay would show as a scale
    // below 1.
    Show(0.5f, 3);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(StarScale(0), 1.0f) << "a star already showing is left alone";
    EXPECT_FLOAT_EQ(StarScale(1), 1.0f);
    EXPECT_TRUE(StarActive(2));
    EXPECT_LT(StarScale(2), 1.0f) << "only the third pops in";
    EXPECT_TRUE(popup->IsStarShown(2));

    // Hidden mid-pop: back to scale 1 and hidden, ready to pop again.
    Show(0.5f, 1);
    // No frame passes after Show, so these checks also prove that hiding is immediate and not
    // animated.
    EXPECT_FALSE(StarActive(1));
    EXPECT_FALSE(StarActive(2));
    EXPECT_FLOAT_EQ(StarScale(2), 1.0f);
    EXPECT_FALSE(popup->IsStarShown(2));
}

TEST_F(RoundSummaryPopupTest, TheProgressIsClampedIntoTheBar) {
    struct Case {
        float progress;
        float fill;
    };
    // One value above the range, one below and one inside it. They share a popup, so each case
    // also restarts the bar from the previous fill.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        Show(c.progress, 0);
        // Longer than the 1.5 second run, so the final fill is compared and not a value on the
        // way.
        Settle(1.6f);
        EXPECT_FLOAT_EQ(popup->ProgressBar->FillAmount(), c.fill) << c.progress;
    }
}

TEST_F(RoundSummaryPopupTest, NextIsTakenOnceAndTheButtonNeverComesBack) {
    Show(0.5f, 1);
    Settle();
    ASSERT_EQ(UiDriver::Click("NextButton"), UiLayer::Canvas);
    // Two more attempts, one through the driver and one straight to the handler, which skips the
    // driver; the count must stay at 1.
    UiDriver::Click("NextButton");
    popup->OnNextPressed();
    EXPECT_EQ(nextPresses, 1);
    EXPECT_FALSE(popup->NextButton->interactable);
    EXPECT_TRUE(log.Contains("[RoundSummaryPopup] Continue next round"));
    Settle();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "hidden after Next";

    // The popup can be shown again, but the disabled state carries over, so the press below is
    // ignored.
    Show(0.5f, 1);
    Settle();
    EXPECT_FALSE(popup->NextButton->interactable) << "showing again does not re-enable Next";
    popup->OnNextPressed();
    EXPECT_EQ(nextPresses, 1);
}

TEST_F(RoundSummaryPopupTest, TheMvpNameIsShownExactlyAndAnEmptyCharacterKeepsTheDefaultPortrait) {
    const auto dog = HNUIAssets::CharacterIcon("Dog");
    // Without this check a missing icon would let the comparisons below pass with null on both
    // sides.
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->MvpAvatar), dog);
    // The name holds markup and a word that is also a button label, so both rich text and
    // translation would visibly change it.
    Show(0.5f, 0, "<color=red>Next</color>", "");
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->MvpAvatar), dog);
    EXPECT_EQ(popup->MvpUserLabel->text, "<color=red>Next</color>");
    EXPECT_FALSE(popup->MvpUserLabel->richText);
    Hobnook::Core::Loc::SetLocale("fr");
    EXPECT_EQ(popup->MvpUserLabel->text, "<color=red>Next</color>") << "never looked up";
    Show(0.5f, 0, "Kim", "Cat");
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->MvpAvatar), HNUIAssets::CharacterIcon("Cat"));
}

TEST_F(RoundSummaryPopupTest, TheResultsSceneFindsTheSummaryByNameAsItsRoundSummary) {
    ResultsScreens::Register();
    ASSERT_TRUE(HNUIScreenRegistry::Has("RoundSummaryPopup"));
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    // Builds a second popup beside the fixture's, which is why this test subscribes with a counter
    // of its own.
    Platform::Engine::GameObject* built = builders.at("RoundSummaryPopup")(ScreenParent());
    ASSERT_NE(built, nullptr);
    // Goes through the interface, so the calls below reach the popup by its virtual methods.
    auto* summary = dynamic_cast<IResultsRoundSummary*>(built->GetComponent<RoundSummaryPopup>());
    ASSERT_NE(summary, nullptr);
    int presses = 0;
    summary->SubscribeNextPressed([&] { ++presses; });
    summary->ShowSummary("DAY\n3/3", 10, 1, 0, 1.0f, 3, "", "");
    summary->SetCurrentLevelText(3);
    Settle();
    built->GetComponent<RoundSummaryPopup>()->OnNextPressed();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace HN::UI::Screens
