/*
 * Tests the toast queue, the long-message popup and the loading overlay, mostly through the Utils
 * calls that other areas use. The fixture installs a fresh UtilsRuntime as presenter, steps frames
 * by hand and reads results from the canvas, the log and counting callbacks. Time passes only when
 * a test runs frames, so checks made right after a call see what it did synchronously.
 */
#include "ui/toolkit/UtilsRuntime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "core/LocalizationManager.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/NotificationPopup.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI {
namespace {

using Hobnook::Core::Utils;
using Platform::Engine::GameObject;
using Platform::UI::UiDriver;

// Builds on the toolkit scene, adding raycasters for clicks and the installed presenter, and
// removes the singletons afterwards so that no queue or overlay reaches the next test.
class UtilsRuntimeScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        presenter = &UtilsRuntime::Install();
    }
    void TearDown() override {
        // Asked first because Instance() would otherwise create the object just to destroy it.
        if (UtilsRuntime::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&UtilsRuntime::Instance().GetGameObject());
        }
        if (UIManager* manager = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
        }
        Utils::SetOverlayPresenter(nullptr);
        Utils::ResetLoadingReporterStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // The newest toast (the one before it may still be sliding out).
    std::string ToastText() {
        // Keeps overwriting the text while walking the children, so the last toast in child order
        // wins. The placeholder remains when there is none.
        std::string text = "<none>";
        for (auto* child : presenter->OverlayRoot()->ChildRects()) {
            if (auto* toast = child->GetGameObject().GetComponent<Screens::NotificationPopup>()) {
                text = toast->Label->text;
            }
        }
        return text;
    }

    // Steps frames of 0.1 s until the given time has passed.
    void Run(float seconds) {
        // The small margin keeps float rounding from adding a frame: Run(0.5f) steps at 0, 0.1,
        // 0.2, 0.3 and 0.4, which is five frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            Frame(0.1f);
        }
    }

    UtilsRuntime* presenter = nullptr;
};

// A toast from an area that knows nothing of the UI shows as a toast, and a
// burst plays one after another in order, each for its own time, on real time.
TEST_F(UtilsRuntimeScene, ToastsFromAnyAreaPlayOneAtATimeInOrderOnRealTime) {
    // Stops scaled time, so the toasts can only move on if their waits use real time.
    runtime.SetTimeScale(0.0f);
    Utils::SpawnNotification("First", 1.0f);
    Utils::SpawnNotification("Second", 2.0f);
    Utils::SpawnNotification("Play", 1.0f);  // a key: translated when queued
    EXPECT_EQ(ToastText(), "First");
    // On screen, as a person would find it: a NotificationPopup showing the text.
    GameObject* shown = UiDriver::FindCanvasObject("Notification");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetComponent<Screens::NotificationPopup>(), nullptr);
    EXPECT_TRUE(UiDriver::IsShown("ToastPanel"));
    EXPECT_EQ(UiDriver::TextOf("ToastPanel"), "First");
    // Three were queued and the first was taken out as soon as it arrived, which leaves two.
    EXPECT_EQ(presenter->QueuedCount(), 2);
    Run(1.1f);
    EXPECT_EQ(ToastText(), "Second");
    // The language changes while the third toast is still waiting. It must keep the text it was
    // queued with, so "Play" is expected below.
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Run(2.0f);
    EXPECT_EQ(ToastText(), "Play");
    EXPECT_EQ(presenter->QueuedCount(), 0);
    // Long enough for the last toast's one second and for its slide out.
    Run(3.0f);
    EXPECT_EQ(UiDriver::FindCanvasObject("Notification"), nullptr);
    EXPECT_FALSE(presenter->NotificationShowing());
}

TEST_F(UtilsRuntimeScene, ToastsOverFiftyUnitsBecomeAOneButtonNoticeThatHoldsTheQueue) {
    const std::string fifty(50, 'a');
    // Three characters of tag and 48 letters make 51 units, one over the limit. The tag also shows
    // whether the popup leaves markup unread.
    const std::string fiftyOne = "<b>" + std::string(48, 'b');
    EXPECT_TRUE(UtilsRuntime::FitsToast(fifty));
    EXPECT_FALSE(UtilsRuntime::FitsToast(fiftyOne));
    EXPECT_TRUE(UtilsRuntime::FitsToast(std::string(25, 'x') + "\xC3\xA9"));  // 26 units

    Utils::SpawnNotification(fiftyOne, 1.0f);
    Utils::SpawnNotification("After", 1.0f);
    Run(0.5f);
    GameObject* popupObject = UiDriver::FindCanvasObject("ConfirmPopup");
    ASSERT_NE(popupObject, nullptr);
    auto* popup = popupObject->GetComponent<Screens::ConfirmPopup>();
    EXPECT_EQ(popup->TitleLabel->text, "Notification");
    EXPECT_EQ(popup->MessageLabel->text, fiftyOne);
    EXPECT_FALSE(popup->MessageLabel->richText);
    EXPECT_FALSE(UiDriver::IsShown("Cancel"));
    // Five times the requested second, to show that the duration does not apply to a popup.
    Run(5.0f);
    EXPECT_EQ(ToastText(), "<none>");  // no time-out: waits for the answer
    EXPECT_EQ(UiDriver::Click("Confirm"), Platform::UI::UiLayer::Canvas);
    Run(0.5f);
    EXPECT_EQ(ToastText(), "After");
}

// With no presenter a toast goes to the log, and asking for the overlay gives null instead of
// failing.
TEST_F(UtilsRuntimeScene, WithoutAPresenterAToastIsLogged) {
    Utils::SetOverlayPresenter(nullptr);
    Platform::Engine::LogCapture capture;
    Utils::SpawnNotification("Saved", 3.0f);
    EXPECT_TRUE(capture.Contains("[Toast] Saved"));
    EXPECT_EQ(Utils::SpawnLoadingScene(), nullptr);
}

TEST_F(UtilsRuntimeScene, OverlayDuplicatesAndAbsentRemovalsOnlyLog) {
    int shown = 0, dismissed = 0;
    Utils::SetLoadingScreenReporters([&shown] { ++shown; }, [&dismissed] { ++dismissed; });
    Platform::Engine::LogCapture capture;
    GameObject* overlay = Utils::SpawnLoadingScene();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Utils::SpawnLoadingScene(), overlay);
    EXPECT_TRUE(capture.Contains("Loading scene already exists, not spawning duplicate"));
    EXPECT_EQ(Utils::CurrentLoadingScene(), overlay);
    // The duplicate request returned the existing overlay and must not be reported as a second
    // showing.
    EXPECT_EQ(shown, 1);
    Utils::DestroyLoadingScene();
    EXPECT_EQ(Utils::CurrentLoadingScene(), nullptr);
    EXPECT_EQ(dismissed, 1);
    Utils::DestroyLoadingScene();
    // Checked before the scene-change call below, because that call's message starts with the same
    // words.
    EXPECT_TRUE(capture.Contains("No loading scene to destroy"));
    Utils::DestroyLoadingSceneOnNextSceneChange();
    EXPECT_TRUE(capture.Contains("No loading scene to destroy after scene change"));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(UtilsRuntimeScene, RemovalAtTheNextSceneChangeSubscribesOnce) {
    runtime.RegisterScene("A", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("B", [](Platform::Engine::Scene&) {});
    // A scene is active before the overlay appears, so loading "B" is the change that removes it.
    ASSERT_TRUE(runtime.LoadScene("A"));
    int dismissed = 0;
    Utils::SetLoadingScreenReporters(nullptr, [&dismissed] { ++dismissed; });
    Utils::SpawnLoadingScene();
    const auto before = runtime.ActiveSceneChanged.Count();
    Utils::DestroyLoadingSceneOnNextSceneChange();
    Utils::DestroyLoadingSceneOnNextSceneChange();
    // Two requests, one subscription: the second finds the removal already armed.
    EXPECT_EQ(runtime.ActiveSceneChanged.Count(), before + 1);
    EXPECT_TRUE(presenter->RemovalArmed());
    EXPECT_NE(Utils::CurrentLoadingScene(), nullptr);
    ASSERT_TRUE(runtime.LoadScene("B"));
    EXPECT_EQ(Utils::CurrentLoadingScene(), nullptr);
    EXPECT_FALSE(presenter->RemovalArmed());
    // Back to the starting count, so the handler has unsubscribed itself.
    EXPECT_EQ(runtime.ActiveSceneChanged.Count(), before);
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace HN::UI
