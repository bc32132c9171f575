/*
 * Checks the kit's widgets on real canvas objects instead of comparing the arguments passed to the
 * factory. One test drives the progress bar and reads the anchors that the slider moves. The other
 * skins a popup shell and then creates texts on its panel. Each test destroys the objects it made
 * before it ends.
 */
#include "ui/screens/progression/ProgressionUiKit.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/progression/ProgressionTestScene.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNTheme.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;

class ProgressionUiKitTest : public Testing::ProgressionTestScene {};

TEST_F(ProgressionUiKitTest, TheBarOnlyShowsItsValueFromTheLeftEdge) {
    Canvas::RectTransform& root = Canvas::RectTransform::Create("Root");
    // A root without a parent has no size of its own to inherit, so it is given one.
    root.SetRootSize({400.0f, 40.0f});
    Canvas::Slider* bar = ProgressionUiKit::CreateTextureProgressBar("Progress", &root, 5.0f);
    EXPECT_FALSE(bar->interactable);
    EXPECT_EQ(bar->transition, Canvas::Transition::None);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 5.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    Platform::Engine::Transform& t = bar->GetTransform();
    ASSERT_NE(t.Find("Background"), nullptr);
    // The path also fixes the hierarchy: the fill must be a child of the inset area, not of the
    // bar itself.
    ASSERT_NE(t.Find("FillArea/Fill"), nullptr);
    Canvas::RectTransform& fill = Canvas::RectTransform::Of(t.Find("FillArea/Fill")->GetGameObject());
    EXPECT_EQ(bar->fillRect.Get(), &fill);
    // At value 0 the right anchor sits on the left one, so nothing of the fill shows.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.0f);
    bar->SetValue(2.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.0f);
    // 2 of a maximum of 5 is 0.4 of the width, while the left anchor stays at 0.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.4f);
    Canvas::RectTransform& area = Canvas::RectTransform::Of(t.Find("FillArea")->GetGameObject());
    // The inset is positive at the lower left corner and negative at the upper right, as both
    // offsets point inwards.
    EXPECT_FLOAT_EQ(area.OffsetMin().x, 3.0f);
    EXPECT_FLOAT_EQ(area.OffsetMax().y, -3.0f);
    Platform::Engine::Object::DestroyImmediate(&root.GetGameObject());
}

TEST_F(ProgressionUiKitTest, TheSkinHidesTheBorderAndTheCloseButtonAndTheTextsKeepTheirColours) {
    auto* popup =
        BasePopupPanel::CreateShell<BasePopupPanel>("Popup", &PopupParent(), {600.0f, 300.0f}, true);
    Platform::Engine::Transform& panel = popup->MainPanel->GetTransform();
    // The button has to exist before the skin is applied, otherwise the later check that it is
    // hidden would prove nothing.
    ASSERT_NE(panel.Find("CloseButton"), nullptr);
    Canvas::Image* image =
        ProgressionUiKit::SkinPanel(*popup, "Textures/LayerLab/Popoup01~03_White_Bg", 20.0f,
                                    Platform::Engine::Color{1.0f, 0.433f, 0.0f, 1.0f});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Canvas::ImageType::Sliced);
    EXPECT_FLOAT_EQ(image->color.g, 0.433f);
    EXPECT_FALSE(panel.Find("CloseButton")->GetGameObject().ActiveSelf());
    // The shell may come without a border, so this is checked only where one is found.
    if (Platform::Engine::Transform* border = panel.Find("Border")) {
        EXPECT_FALSE(border->GetGameObject().ActiveSelf());
    }

    Canvas::Text* title = ProgressionUiKit::CreateTitleWhite("Title", popup->MainPanel.Get(), "Play", 30.0f);
    EXPECT_EQ(title->text, "Play");
    // The expected 0.35 is TitleOutlineWidth written out, so a change of the constant has to be
    // made here too.
    EXPECT_FLOAT_EQ(title->outlineWidth, 0.35f);
    Canvas::Text* body = ProgressionUiKit::CreateBodyWhite("Body", popup->MainPanel.Get(), "<b>x</b>", 20.0f);
    EXPECT_EQ(body->text, "<b>x</b>") << "not a key: shown as it is";
    EXPECT_EQ(body->color, (Platform::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    Canvas::Text* black =
        ProgressionUiKit::CreateBlackText("Black", popup->MainPanel.Get(), "Settings", 20.0f);
    EXPECT_EQ(black->color, (Platform::Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // Destroying the popup takes the three texts with it, as they were created under its panel.
    Platform::Engine::Object::DestroyImmediate(&popup->GetGameObject());
}

}  // namespace
}  // namespace HN::UI::Screens
