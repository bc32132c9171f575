/*
 * Steps a popup's tweens by hand through a TweenManager and checks the values halfway, at the end
 * and after the popup is destroyed. Two tweens run in a sequence and a longer one runs beside it,
 * so that one is still active when its component goes away.
 */
#include "platform/ui/canvas/CanvasTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Image.h"

namespace Platform::UI::Canvas {
namespace {

using CanvasTweensTest = CanvasTestScene;

TEST_F(CanvasTweensTest, PopupSlidesAndFadesInTogetherThenItsDestructionKillsTheRest) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& popup = Place(RectOf(canvas), "Popup", 0.0f, -100.0f, 300.0f, 200.0f);
    auto* group = popup.GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* fill = popup.GetGameObject().AddComponent<Image>();
    fill->SetFillAmount(0.0f);
    Tween::TweenManager manager;
    int shown = 0;
    auto slide = CanvasTweens::AnchorPos(popup, {0.0f, 0.0f}, 0.4f);
    auto fade = CanvasTweens::Fade(*group, 1.0f, 0.4f);
    // Linear easing makes the halfway values plain: 0.2 of 0.4 seconds takes y from -100 to -50
    // and alpha from 0 to 0.5.
    slide->SetEase(Tween::Ease::Linear);
    fade->SetEase(Tween::Ease::Linear);
    Tween::SequencePtr show = manager.NewSequence();
    // Join runs the fade alongside the slide, so both end at 0.4 seconds and the appended callback
    // fires in the second step.
    show->Append(slide).Join(fade).AppendCallback([&shown] { ++shown; });
    // At 2 seconds long, this still has 1.6 to go when the popup is destroyed.
    auto filling = manager.Play(CanvasTweens::FillAmount(*fill, 1.0f, 2.0f));
    filling->SetEase(Tween::Ease::Linear);

    manager.Step(0.2f, 0.2f);
    EXPECT_NEAR(popup.AnchoredPosition().y, -50.0f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    manager.Step(0.2f, 0.2f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Asking by component works because the factory set the image as the tween's target.
    EXPECT_TRUE(manager.IsTweening(fill));

    Engine::Object::DestroyImmediate(&popup.GetGameObject());
    manager.Step(0.2f, 0.2f);  // must not touch the destroyed image
    EXPECT_FALSE(filling->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

}  // namespace
}  // namespace Platform::UI::Canvas
