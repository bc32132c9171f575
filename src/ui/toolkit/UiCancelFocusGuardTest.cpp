#include "ui/toolkit/UiCancelFocusGuard.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Selection.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI {
namespace {

using Platform::Engine::GameObject;

class GuardPopup : public BasePopupPanel {};

class UiCancelFocusGuardScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        screen = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Screen", UIManager::Instance().ScreenRoot()));
        guard = screen->GetGameObject().AddComponent<UiCancelFocusGuard>();
        play = HNUIFactory::CreateButton("Play", screen, "Play");
        Platform::Input::EventSystem::EnsureExists();
    }
    void TearDown() override {
        DestroyManager();
        ToolkitTestScene::TearDown();
    }

    // One press of a control, held for two frames, then released.
    void PressAndHold(Platform::Input::ButtonControl& control) {
        control.Press();
        Frame();
        Frame();
        control.Release();
        Frame();
    }

    Canvas::RectTransform* screen = nullptr;
    UiCancelFocusGuard* guard = nullptr;
    Canvas::Button* play = nullptr;
    Platform::Input::InputSystem input{runtime};
};

// With no popup open, Escape and the gamepad's back button each run the
// screen's cancel once per press, however long it is held; with a popup
// open the press closes the popup instead and the screen's cancel stays out.
TEST_F(UiCancelFocusGuardScene, CancelRunsTheScreensActionOncePerPressOnlyWithoutPopups) {
    int cancels = 0;
    guard->Configure(nullptr, [&cancels] { ++cancels; });
    PressAndHold(input.GetKeyboard()[Platform::Input::Key::Escape]);
    EXPECT_EQ(cancels, 1);

    input.SetGamepadPresent(true);
    PressAndHold(input.GetGamepad().ButtonEast());
    EXPECT_EQ(cancels, 2);
    input.SetGamepadPresent(false);
    input.GetGamepad().ButtonEast().Press();
    Frame();
    input.GetGamepad().ButtonEast().Release();
    Frame();
    EXPECT_EQ(cancels, 2) << "an absent gamepad presses nothing";

    auto* popup = BasePopupPanel::CreateShell<GuardPopup>("Popup", UIManager::Instance().PopupRoot(),
                                                          {400.0f, 300.0f});
    UIManager::Instance().PushPopup(popup);
    Frame();
    PressAndHold(input.GetKeyboard()[Platform::Input::Key::Escape]);
    for (int i = 0; i < 20; ++i) {
        Frame(0.05f);
    }
    EXPECT_EQ(UIManager::Instance().PopupCount(), 0);
    EXPECT_EQ(cancels, 2);
}

// The default control is focused one frame after Configure (controls built
// in the same frame exist by then), and only when it can take the focus.
TEST_F(UiCancelFocusGuardScene, TheDefaultFocusIsPlacedOneFrameLaterWhenTheControlCanTakeIt) {
    Canvas::Selection::Set(nullptr);
    guard->Configure(play, nullptr);
    EXPECT_EQ(Canvas::Selection::Current(), nullptr);
    Frame();
    EXPECT_EQ(Canvas::Selection::Current(), &play->GetGameObject());

    Canvas::Selection::Set(nullptr);
    play->interactable = false;
    guard->Configure(play, nullptr);
    Frame();
    EXPECT_EQ(Canvas::Selection::Current(), nullptr) << "a disabled control selects nothing";

    Canvas::Button* other = HNUIFactory::CreateButton("Other", screen, "Other");
    guard->SetDefaultFocus(other);
    Frame();
    EXPECT_EQ(Canvas::Selection::Current(), nullptr) << "SetDefaultFocus alone focuses nothing";
    other->GetGameObject().SetActive(false);
    guard->Focus(other);
    EXPECT_EQ(Canvas::Selection::Current(), nullptr) << "an inactive control selects nothing";
    other->GetGameObject().SetActive(true);
    guard->Focus(other);
    EXPECT_EQ(Canvas::Selection::Current(), &other->GetGameObject());

    // The guard goes before its frame: its routine goes with it.
    Canvas::Selection::Set(nullptr);
    play->interactable = true;
    guard->Configure(play, nullptr);
    Platform::Engine::Object::DestroyImmediate(guard);
    Frame();
    EXPECT_EQ(Canvas::Selection::Current(), nullptr);
}

}  // namespace
}  // namespace HN::UI
