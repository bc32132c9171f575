/*
 * Runs the canvas helpers under a bare root, stepping the animations by hand with Frame. The
 * animation tests look at a widget midway and again after the end, which separates an animation
 * that plays from one that just sets its final state. They also cover a text destroyed during its
 * count, null widgets and the pending state of a button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/results/ResultsCanvasTestScene.h"
#include "ui/screens/results/ResultsUiUtil.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;

class ResultsUiUtilCanvasTest : public Testing::ResultsCanvasTestScene {
protected:
    void SetUp() override {
        ResultsCanvasTestScene::SetUp();
        root = &Canvas::RectTransform::Create("Root");
        root->SetRootSize({800.0f, 600.0f});
    }
    void TearDown() override {
        // The root goes first, while what the base fixture set up is still there.
        Platform::Engine::Object::DestroyImmediate(&root->GetGameObject());
        ResultsCanvasTestScene::TearDown();
    }
    Canvas::RectTransform* root = nullptr;
};

TEST_F(ResultsUiUtilCanvasTest, TheCountUpEndsOnItsFinalValueAndThenFollowsTheLanguage) {
    Canvas::Text* text = HNUIFactory::CreateText("Coins", root, "", 20.0f);
    std::vector<int> seen;
    auto sequence =
        ResultsUiUtil::CountUpSample(text, "0 coins", 25, 1.0f, [&](int value) { seen.push_back(value); });
    ASSERT_NE(sequence, nullptr);
    Frame(0.1f);
    EXPECT_GT(text->GetTransform().LocalScale().x, 1.0f) << "pulses at the start";
    // Now at 0.5 s of 1 s, so the count is near 12 and must not show the final text yet.
    Frame(0.4f);
    const std::string midway = text->text;
    EXPECT_NE(midway, "25 coins");
    // Ten more steps of 0.1 s bring the time to 1.5 s, past the end of both the count and the
    // pulse.
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);
    }
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(text->text, "25 coins");
    EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, 1.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 25);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 25), 1) << "the final value reaches the callback once";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // No further frame runs after this: the text changes through its binding alone.
    Hobnook::Core::Loc::SetLocale("fr");
    EXPECT_EQ(text->text, "25 pieces");

    EXPECT_EQ(ResultsUiUtil::CountUpSample(nullptr, "0 coins", 3, 1.0f), nullptr);
}

// Killed early, the count-up still must not have claimed the final value.
TEST_F(ResultsUiUtilCanvasTest, ACountUpKilledWithItsTextReportsNothingMore) {
    Canvas::Text* text = HNUIFactory::CreateText("Coins", root, "", 20.0f);
    std::vector<int> seen;
    auto sequence =
        ResultsUiUtil::CountUpSample(text, "0 coins", 100, 1.0f, [&](int value) { seen.push_back(value); });
    Frame(0.2f);
    // At 0.2 s the count is near 20 of 100. Destroying the text must stop the sequence, as the 2 s
    // that follow would otherwise finish the count and call back.
    Platform::Engine::Object::DestroyImmediate(&text->GetGameObject());
    const std::size_t before = seen.size();
    Frame(2.0f);
    EXPECT_EQ(seen.size(), before);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(ResultsUiUtilCanvasTest, TheStarCelebrationPutsEverythingBackWhenItCompletes) {
    Canvas::Image* star = HNUIFactory::CreateImage("Star", root);
    Canvas::Image* tint =
        HNUIFactory::CreateImage("Glow", root, nullptr, Platform::Engine::Color{0.2f, 0.4f, 0.6f, 0.5f});
    auto sequence = ResultsUiUtil::StarCelebrate(star, tint);
    Frame(0.15f);
    // At 0.15 s of the first 0.2 s the tilt is -33.75 degrees, which reads back as 326.25, hence
    // the comparison with 359.
    EXPECT_LT(star->GetTransform().LocalEulerAngles().z, 359.0f);
    EXPECT_GT(tint->color.r, 0.2f) << "glowing";
    Frame(0.3f);
    // 0.15 + 0.3 + 0.5 = 0.95 s, beyond the 0.7 s the celebration lasts.
    Frame(0.5f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FLOAT_EQ(star->GetTransform().LocalScale().x, 1.0f);
    const float z = star->GetTransform().LocalEulerAngles().z;
    // Rounding may make an upright star read as just under 360 instead of 0.
    EXPECT_TRUE(std::abs(z) < 1e-3f || std::abs(z - 360.0f) < 1e-3f) << z;
    EXPECT_EQ(tint->color, (Platform::Engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(ResultsUiUtil::StarCelebrate(nullptr), nullptr);
    EXPECT_EQ(ResultsUiUtil::StarPopIn(nullptr), nullptr);
}

TEST_F(ResultsUiUtilCanvasTest, APendingNextSaysLoadingAndTakesNoPress) {
    int presses = 0;
    Canvas::Button* button = ResultsUiUtil::CreateTexturedButton("Go", root, "Textures/LayerLab/Button01_Sky",
                                                                 "Next", 30.0f, [&] { ++presses; });
    Canvas::Text* label = button->GetTransform().Find("Label")->GetGameObject().GetComponent<Canvas::Text>();
    ResultsUiUtil::SetNextButtonPending(button, label, true);
    EXPECT_EQ(label->text, "Loading");
    EXPECT_FALSE(button->Press());
    ResultsUiUtil::SetNextButtonPending(button, label, false);
    EXPECT_EQ(label->text, "Next");
    EXPECT_TRUE(button->Press());
    // One press counted after two attempts: the one made while pending never reached the callback.
    EXPECT_EQ(presses, 1);
    ResultsUiUtil::SetNextButtonPending(nullptr, nullptr, true);  // nothing to change, nothing breaks
}

}  // namespace
}  // namespace HN::UI::Screens
