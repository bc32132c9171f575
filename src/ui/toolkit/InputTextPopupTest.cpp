/*
 * Checks how the text entry popup moves its field clear of the on-screen keyboard and which
 * actions it reports. The first test calls the static height arithmetic with plain numbers. The
 * scene tests build a real popup under a canvas and collect each TextChanged value in a shared
 * list, so they can tell a silent change from a reported one. Focus has to come before typing or
 * lifting, and a frame has to run before the lift is visible.
 */
#include "ui/toolkit/InputTextPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using InputPopupTest = ToolkitTestScene;

TEST_F(InputPopupTest, TheLiftKeepsTheFieldAboveTheKeyboardButNoHigherThanItsHeight) {
    const float keyboard = InputTextPopup::KeyboardHeightInCanvasUnits(400.0f, 2.0f);
    EXPECT_FLOAT_EQ(keyboard, 200.0f);
    // A zero scale must still give a finite height: 10 comes out as 100000, as if divided by
    // 0.0001.
    EXPECT_FLOAT_EQ(InputTextPopup::KeyboardHeightInCanvasUnits(10.0f, 0.0f), 100000.0f);
    // Canvas 700 high (bottom edge at -350): a field bottom at -300 rises to 200 - 350 + 12 = -138.
    EXPECT_FLOAT_EQ(InputTextPopup::LiftedY(-135.0f, -135.0f, keyboard, 700.0f, -300.0f), -135.0f + 162.0f);
    // A field far down would need more than the keyboard's height: capped at 200 above rest.
    EXPECT_FLOAT_EQ(InputTextPopup::LiftedY(-135.0f, -135.0f, keyboard, 700.0f, -500.0f), 65.0f);
    // Already clear of the keyboard: stays.
    EXPECT_FLOAT_EQ(InputTextPopup::LiftedY(10.0f, -135.0f, keyboard, 700.0f, 0.0f), 10.0f);
}

class InputPopupScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("Canvas");
        root = &Platform::UI::Canvas::RectTransform::Of(canvas->GetGameObject());
        popup = InputTextPopup::Build(*root)->GetComponent<InputTextPopup>();
        popup->TextChanged.Subscribe([this](const std::string& text) { raised.push_back(text); });
    }

    Canvas::RectTransform* root = nullptr;
    InputTextPopup* popup = nullptr;
    std::vector<std::string> raised;
};

TEST_F(InputPopupScene, ChangesAndSubmitsAreReportedButSetTextIsQuiet) {
    Canvas::InputField* field = popup->InputField.Get();
    ASSERT_NE(field, nullptr);
    popup->SetText("quiet");
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(popup->GetText(), "quiet");
    // Clears the field first, so the typed "ab" is the whole text that gets reported.
    popup->SetText("");
    popup->FocusInput();
    field->TypeText("ab");
    field->ProcessEnter();
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), "ab");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputPopupScene, AnEmptySubmitIsReportedAndTheFieldGoesBack) {
    Platform::Input::InputSystem input(runtime);
    input.SetScreenKeyboard(true, 1200.0f);
    Canvas::RectTransform& fieldRect = Canvas::RectTransform::Of(popup->InputField->GetGameObject());
    const Platform::Engine::Vector2 rest = fieldRect.AnchoredPosition();
    popup->FocusInput();
    Frame();
    EXPECT_GT(fieldRect.AnchoredPosition().y, rest.y);
    popup->InputField->ProcessEnter();
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), "");
    // Checked before another frame runs, so the submit itself must put the field back. The frame
    // after it proves that the keyboard, still reported as up, does not lift the field again.
    EXPECT_EQ(fieldRect.AnchoredPosition(), rest);
    Frame();
    EXPECT_EQ(fieldRect.AnchoredPosition(), rest);
}

}  // namespace
}  // namespace HN::UI
