/*
 * Checks the boot popups through the UI manager, by looking at its top popup and then answering,
 * pressing or clearing it. The tasks are expected to complete in each of these cases, including
 * when a popup is removed without a choice. The last test covers the headphone confirmation from
 * AppConfig, which follows the same rule.
 */
#include "shell/ToolkitBootScreens.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Text.h"
#include "shell/AppConfig.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {
namespace {

using HN::UI::UIManager;
using HN::UI::Screens::ConfirmPopup;
using HN::UI::Screens::HeadphoneWarningPopup;

// Fetches the manager after the base scene is set up and destroys it before that scene is torn
// down, so each test starts with a new one and no popup carries over.
class BootScreensScene : public HN::UI::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        manager = &UIManager::Instance();
    }
    void TearDown() override {
        DestroyManager();
        ToolkitTestScene::TearDown();
    }
    // Searches the same two places as the code under test. With no label it returns an empty
    // string, so a missing caption shows up as a failed comparison instead of a crash.
    static std::string LabelOf(Platform::UI::Canvas::Button* button) {
        // The label sits in the button or, beside it, in its frame.
        auto* text = button->GetGameObject().GetComponentInChildren<Platform::UI::Canvas::Text>(true);
        if (text == nullptr && button->GetGameObject().GetTransform().Parent() != nullptr) {
            text = button->GetGameObject().GetTransform().Parent()->GetGameObject()
                       .GetComponentInChildren<Platform::UI::Canvas::Text>(true);
        }
        return text != nullptr ? text->text : std::string();
    }
    // Gives null when the top popup is of another type or there is none, so tests assert on it
    // before using it.
    ConfirmPopup* Top() const { return dynamic_cast<ConfirmPopup*>(manager->TopPopup()); }

    UIManager* manager = nullptr;
};

TEST_F(BootScreensScene, TheBootFailedPopupOffersRetryAndQuitAndAnswersOnce) {
    std::vector<std::string> opened;
    ToolkitBootScreens screens([&opened](const std::string& url) { opened.push_back(url); });
    Platform::Async::Task<bool> answer = screens.ShowBootFailed("Connection Error", "Network error.");
    ConfirmPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleLabel->text, "Connection Error");
    EXPECT_EQ(LabelOf(popup->ConfirmButton.Get()), "Retry");
    EXPECT_EQ(LabelOf(popup->CancelButton.Get()), "Quit");
    // Answers the popup directly in place of a button press; true stands for Retry.
    popup->Answer(true);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());

    // A second popup is needed because the first task has already been answered and can no longer
    // show what clearing does.
    Platform::Async::Task<bool> cleared = screens.ShowBootFailed("Connection Error", "Network error.");
    manager->ClearPopups();
    ASSERT_TRUE(cleared.IsCompleted()) << "cleared away, it answers Quit rather than never";
    EXPECT_FALSE(cleared.Result());
}

// The opener only records the links, so presses can be counted without opening anything.
TEST_F(BootScreensScene, TheUpdatePopupHasOnlyAnUpdateButtonThatOpensTheLinkAndStays) {
    std::vector<std::string> opened;
    ToolkitBootScreens screens([&opened](const std::string& url) { opened.push_back(url); });
    screens.ShowForceUpdate("Update Required", "A new Android update is required.", "https://store.test/app");
    ConfirmPopup* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelOf(popup->ConfirmButton.Get()), "Update");
    // Asks for the state in the hierarchy because the button's frame is what gets switched off;
    // the button's own flag may still be on.
    EXPECT_FALSE(popup->CancelButton->GetGameObject().ActiveInHierarchy()) << "no way to dismiss it";
    popup->ConfirmButton->onClick.Raise();
    // The second press shows that the handler stays subscribed and the popup still responds.
    // Exactly two recorded links also mean that one press opens the link once.
    popup->ConfirmButton->onClick.Raise();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/app", "https://store.test/app"}));
    // The same object has to be on top, so a popup that closed and was replaced by a new one would
    // fail here.
    EXPECT_EQ(Top(), popup) << "the popup stays";
}

TEST_F(BootScreensScene, TheHeadphoneConfirmationAnswersTheChoiceOrFalseOnceWhenItGoesWithoutOne) {
    Platform::Async::Task<bool> chosen = AppConfig::ConfirmHeadphoneForVoiceAsync();
    // The cast also checks the type: a plain ConfirmPopup on top would give null here.
    auto* popup = dynamic_cast<HeadphoneWarningPopup*>(manager->TopPopup());
    ASSERT_NE(popup, nullptr);
    popup->Answer(true);
    ASSERT_TRUE(chosen.IsCompleted());
    EXPECT_TRUE(chosen.Result());

    Platform::Async::Task<bool> dropped = AppConfig::ConfirmHeadphoneForVoiceAsync();
    // Makes sure that a second popup is really up, so the clearing below has something to remove.
    ASSERT_NE(dynamic_cast<HeadphoneWarningPopup*>(manager->TopPopup()), nullptr);
    manager->ClearPopups();
    // One frame is run before the check, so the answer may arrive with the next frame and need not
    // come inside ClearPopups.
    Frame();
    ASSERT_TRUE(dropped.IsCompleted()) << "the microphone toggle is never left waiting";
    // Going away without a choice counts as a refusal, the same as an explicit no.
    EXPECT_FALSE(dropped.Result());
}

}  // namespace
}  // namespace Hobnook::Core
