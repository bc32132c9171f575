/*
 * Drives the tutorial popup through the canvas with simulated clicks and direct calls, and checks
 * which panel shows, what is logged and how often the tutorial is ended. The fixture puts a
 * recording handler in place of the app root, so a finish or a skip appears as a reason string in
 * a list. Most of the checks open the popup straight on the popup stack. The last test instead
 * binds a tutorial shell with hand-advanced timers and follows the path from task start to main
 * menu. The handler and the builder are static, so they are cleared after each test.
 */
#include "ui/screens/progression/TutorialPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/driver/UiDriver.h"
#include "shell/TutorialShellCoordinator.h"
#include "ui/screens/progression/FakeTutorialShellTimers.h"
#include "ui/screens/progression/ProgressionTestScene.h"
#include "ui/screens/progression/TutorialImages.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Core::TutorialShellCoordinator;
using Hobnook::Core::TutorialShellServices;
using Hobnook::Save::SaveData;
using Platform::Engine::LogLevel;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// The handler writes to completions and answers with appRootPresent, so a test can read the
// reasons in order and can act out a missing app root by turning the flag off.
class TutorialPopupTest : public Testing::ProgressionTestScene {
protected:
    // Only the pictures of two cards are written to disk. The third card has a path but no file,
    // which is what lets a test reach the failed load.
    void SetUp() override {
        ProgressionTestScene::SetUp();
        WritePng("Textures/Icons/tutorial", 16, 9);
        WritePng("Textures/Icons/tutorial2", 16, 9);
        // The lambda holds the fixture's address in a static, so it must be removed before the
        // fixture is destroyed.
        TutorialPopup::SetCompleteTutorialHandler([this](const std::string& via) {
            completions.push_back(via);
            return appRootPresent;
        });
    }
    void TearDown() override {
        // Both statics outlive the fixture. The builder is cleared too because the shell test
        // installs one through BindTutorialShell.
        TutorialPopup::ResetStatics();
        TutorialShellCoordinator::SetTutorialPopupBuilder(nullptr);
        ProgressionTestScene::TearDown();
    }

    // Build only creates the object; pushing it on the stack is a separate step, and the stack
    // checks further down depend on it.
    TutorialPopup* Open(bool intro) {
        auto* popup = TutorialPopup::Build(PopupParent(), intro)->GetComponent<TutorialPopup>();
        UIManager::Instance().PushPopup(popup, 1);
        Settle();
        return popup;
    }

    std::vector<std::string> completions;
    bool appRootPresent = true;
};

TEST_F(TutorialPopupTest, TheCardsMapToTheirPicturesAndTheIntroShowsTheFirst) {
    EXPECT_EQ(TutorialImages::PicturePath("burger_cheese"), "Textures/Icons/tutorial");
    EXPECT_EQ(TutorialImages::PicturePath("dish_wash"), "Textures/Icons/tutorial2");
    // The path comes from the card key alone and says nothing about whether the file exists. An
    // unknown key gives nullopt instead.
    EXPECT_EQ(TutorialImages::PicturePath("pizza"), "Textures/Icons/tutorial_3");
    EXPECT_EQ(TutorialImages::PicturePath("sushi"), std::nullopt);

    TutorialPopup* popup = Open(true);
    EXPECT_TRUE(UiDriver::IsShown("Tutorial Panel"));
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Completed"));
    // Comparing sprites works because loading the same path again yields an equal sprite.
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->TutorialImage), HNUIAssets::LoadSprite("Textures/Icons/tutorial"));
    const auto shown = analytics->Last("tutorial_card_shown");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->TextOf("step_name"), "burger_cheese");
    EXPECT_EQ(shown->IntegerOf("step_index"), 0);
    EXPECT_EQ(shown->IntegerOf("is_level_specific"), 0);

    // A card whose picture is missing keeps the old picture.
    popup->StartLevelSpecificTutorial("pizza");
    EXPECT_TRUE(log.Contains("[TutorialPopup] Failed to load tutorial image: Textures/Icons/tutorial_3",
                             LogLevel::Warning));
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->TutorialImage), HNUIAssets::LoadSprite("Textures/Icons/tutorial"));
    popup->StartLevelSpecificTutorial("dish_wash");
    EXPECT_EQ(HNUIAssets::SpriteOf(*popup->TutorialImage),
              HNUIAssets::LoadSprite("Textures/Icons/tutorial2"));
    // The level-specific card replaces the list of steps and is not appended to it, so
    // burger_cheese is gone.
    EXPECT_EQ(popup->TutorialSteps(), std::vector<std::string>{"dish_wash"});
}

TEST_F(TutorialPopupTest, WithoutAnAdminKeySkipNeverShowsAndASkipThatArrivesOnlyWarns) {
    TutorialPopup* popup = Open(true);
    // The handle turns false once the popup is destroyed, which the raw pointer could not show. It
    // is checked at the end, after the popup has been hidden.
    const Platform::Engine::Handle<TutorialPopup> kept(popup);
    EXPECT_FALSE(UiDriver::IsShown("SkipButton"));
    popup->OnSkipTutorialPressed();
    EXPECT_TRUE(
        log.Contains("[TutorialPopup] Skip blocked \xE2\x80\x94 admin key required", LogLevel::Warning));
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf()) << "a refused skip leaves the card up";

    SaveData::SetAdminKey("admin-key-1");
    // The key is set while the popup is already open, so the card is started again before the
    // button is expected to show.
    popup->StartTutorial();
    ASSERT_TRUE(UiDriver::IsShown("SkipButton"));
    // The key goes while the card shows: the press is refused and the button hidden.
    SaveData::SetAdminKey(std::nullopt);
    popup->OnSkipTutorialPressed();
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(UiDriver::IsShown("SkipButton"));

    SaveData::SetAdminKey("admin-key-1");
    popup->StartTutorial();
    // The click already skips. The two direct calls after it bypass the button and stand for late
    // presses, and neither may add a second reason.
    EXPECT_EQ(UiDriver::Click("SkipButton"), UiLayer::Canvas);
    popup->OnSkipTutorialPressed();
    popup->OnFinishTutorialPressed();
    Settle();
    EXPECT_EQ(completions, std::vector<std::string>{"admin_skip"});
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(kept) << "kept on hide";
}

TEST_F(TutorialPopupTest, FinishTwiceOrFinishThenSkipEndsTheTutorialOnce) {
    SaveData::SetAdminKey("admin-key-1");
    TutorialPopup* popup = Open(true);
    popup->ShowCompletionPanel();
    Settle();
    // The click finishes the tutorial once. The direct finish and the direct skip after it must
    // both be swallowed, even though the admin key would allow the skip.
    ASSERT_EQ(UiDriver::Click("FinishButton"), UiLayer::Canvas);
    popup->OnFinishTutorialPressed();
    popup->OnSkipTutorialPressed();
    Settle();
    EXPECT_EQ(completions, std::vector<std::string>{"level_complete"});

    // Without an app root the press only warns, and the popup still goes.
    popup->StartTutorial();
    // The handler still records the reason but now returns false, which the popup takes as no app
    // root. StartTutorial came first to make the popup usable again after the earlier finish.
    appRootPresent = false;
    popup->ShowCompletionPanel();
    Settle();
    UiDriver::Click("FinishButton");
    Settle();
    EXPECT_TRUE(
        log.Contains("[TutorialPopup] Finish pressed but AppConfig.Instance is null", LogLevel::Warning));
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(TutorialPopupTest, NextHidesTheCardButKeepsThePopupStackedAndTheCompletionShowsOnce) {
    TutorialPopup* popup = Open(true);
    // Counts Closed events, to tell a temporary hide from a real close. Both leave the object
    // inactive, but only a real close may raise the event.
    int closed = 0;
    popup->Closed.Subscribe([&] { ++closed; });
    ASSERT_EQ(UiDriver::Click("NextButton"), UiLayer::Canvas);
    Settle();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(UIManager::Instance().PopupCount(), 1) << "still on the stack";
    EXPECT_EQ(UIManager::Instance().TopPopup(), popup);
    EXPECT_EQ(closed, 0) << "hidden without events";
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(popup->IsCompletionPanelHandled());

    // The popup was hidden by Next, so this request has to bring it back as well as swap the card
    // for the completion panel.
    popup->ShowCompletionPanel();
    Settle();
    EXPECT_TRUE(popup->IsCompletionPanelHandled());
    EXPECT_TRUE(UiDriver::IsShown("Tutorial Completed"));
    EXPECT_EQ(UiDriver::TextOf("CompletedLabel"), "Tutorial Completed");
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Panel"));
    EXPECT_TRUE(popup->Dim->raycastTarget);

    // A second request after another temporary hide does nothing.
    popup->HideTemporarily();
    // The handled flag is still set from the first request, so the popup stays hidden and no
    // reason reaches the handler.
    popup->ShowCompletionPanel();
    Settle();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(completions.empty());
}

// The shell reaches the real popup through the bound hook: the card 1.5 s
// after the task starts, the completion panel 1 s after the first delivery,
// and Finish ends the tutorial through the shell once.
TEST_F(TutorialPopupTest, TheBoundShellOpensTheCardThenTheCompletionPanelAndFinishEndsTheTutorialOnce) {
    // Time moves only through Advance, so the delays are exact and the test does not wait.
    Testing::FakeTutorialShellTimers timers;
    int deliveries = 0;
    int mainMenuLoads = 0;
    int passedLocally = 0;
    TutorialShellServices services = TutorialShellServices::Production();
    // The lambda reads deliveries by reference, so raising the variable later is how the test
    // reports a delivery to the shell.
    services.successCount = [&]() -> std::optional<int> { return deliveries; };
    services.markPassedLocally = [&] { ++passedLocally; };
    TutorialShellCoordinator shell(
        timers, [&] { ++mainMenuLoads; }, services);
    // This replaces the recording handler from SetUp, so the outcome is read from the shell's own
    // counters and not from completions.
    TutorialPopup::BindTutorialShell([&](const std::string& via) {
        shell.CompleteTutorial(via);
        return true;
    });
    UIManager::Instance();

    shell.OnTutorialTaskStarted();
    timers.Advance(1.4);
    EXPECT_EQ(UiDriver::FindCanvasObject("TutorialPopup"), nullptr) << "not before 1.5 s";
    // 1.4 + 0.1 reaches the 1.5 s at which the card is due.
    timers.Advance(0.1);
    Settle();
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Panel"));
    UiDriver::Click("NextButton");
    Settle();
    EXPECT_FALSE(UiDriver::IsShown("TutorialPopup"));

    deliveries = 1;
    // This step lets the shell notice the new count. The one-second wait runs from then and not
    // from the change itself: after 0.25 + 0.9 = 1.15 s the panel is still absent, and the next
    // 0.1 s brings it.
    timers.Advance(0.25);
    timers.Advance(0.9);
    EXPECT_FALSE(UiDriver::IsShown("Tutorial Completed"));
    timers.Advance(0.1);
    Settle();
    ASSERT_TRUE(UiDriver::IsShown("Tutorial Completed"));
    ASSERT_EQ(UiDriver::Click("FinishButton"), UiLayer::Canvas);
    // The second click comes before Settle, as a quick double press would. The counters below must
    // still read 1.
    UiDriver::Click("FinishButton");
    Settle();
    EXPECT_EQ(passedLocally, 1);
    EXPECT_EQ(mainMenuLoads, 1);
    EXPECT_TRUE(shell.IsShellCompleted());
    EXPECT_FALSE(UiDriver::IsShown("TutorialPopup"));
    EXPECT_EQ(UIManager::Instance().PopupCount(), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
