/*
 * Drives the challenge reveal inside a HUD the fixture builds, stepping frames with RunFor and
 * checking texts, alpha, positions and event counts at chosen moments. The first fixture writes an
 * aura material and a card picture before the HUD is made and counts both overlay events. The
 * second fixture has no material, to show that the reveal works without one. The timing checks sit
 * just before and just after the overlay's durations, so a changed duration constant is likely to
 * need new waits here.
 */
#include "ui/screens/hud/ChallengeCardRevealOverlay.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/hud/HudOverlayTestScene.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {
namespace {

class ChallengeCardRevealOverlayTest : public Testing::HudOverlayTestScene {
protected:
    void SetUp() override {
        HudOverlayTestScene::SetUp();
        // Both resources go in before MakeHud, because the overlay picks them up while the HUD is
        // built.
        WriteText("UI/Generated/Materials/ChallengeCardAura.json", R"({"shader": "HN/UI/AuraCard"})");
        // Width and height differ on purpose of the texel test: 40 by 50 must give 1/40 and 1/50,
        // so swapped axes would fail.
        WritePng("Textures/SkillIconChallenges/006_A_clean_trading_card_with_rounded_corners__a_thick", 40,
                 50);
        MakeHud(false);
        overlay = screen->ChallengeCardReveal.Get();
        ASSERT_NE(overlay, nullptr);
        // The counters start at zero for each test, and the subscriptions are made before any
        // reveal, so no event goes uncounted.
        overlay->NextPressed.Subscribe([this] { ++next; });
        overlay->Closed.Subscribe([this] { ++closed; });
    }

    ChallengeCardRevealOverlay* overlay = nullptr;
    int next = 0;
    int closed = 0;
};

TEST_F(ChallengeCardRevealOverlayTest, EmptyTextsKeepThePreviousOnesAndTheHudDefaultsNext) {
    overlay->PlayReveal();
    EXPECT_EQ(overlay->RibbonLabel->text, "Challenge");
    EXPECT_EQ(overlay->DesLabel->text, "you can");
    EXPECT_EQ(overlay->NextLabel->text, "Next");
    screen->ShowChallengeCard("Hot Hands", "Cook 3 dishes without a burn.");
    EXPECT_EQ(overlay->RibbonLabel->text, "Hot Hands");
    EXPECT_EQ(overlay->DesLabel->text, "Cook 3 dishes without a burn.");
    EXPECT_EQ(overlay->NextLabel->text, "Next");
    // Only the third text is given, so the ribbon must still show "Hot Hands" from the HUD call
    // above; the steps of this test build on each other.
    overlay->PlayReveal("", "", "Go");
    EXPECT_EQ(overlay->RibbonLabel->text, "Hot Hands");
    EXPECT_EQ(overlay->NextLabel->text, "Go");
}

TEST_F(ChallengeCardRevealOverlayTest, ItPopsInThenBobsUntilNextWhichClosesOnce) {
    Platform::Engine::LogCapture log;
    screen->ShowChallengeCard("Hot Hands", "Cook 3 dishes.");
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    Platform::UI::Canvas::CanvasGroup* group =
        overlay->GetGameObject().GetComponent<Platform::UI::Canvas::CanvasGroup>();
    // Read before any frame has run, so the reveal itself must set the alpha to 0, not its first
    // tween step.
    EXPECT_EQ(group->Alpha(), 0.0f);
    // 0.3 s is past the 0.25 s panel fade but well inside the 0.9 s reveal: fully visible, not yet
    // bobbing.
    RunFor(0.3f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(overlay->IsBobbing());
    // Brings the total to 1.0 s, a little past the 0.9 s at which the bobbing starts.
    RunFor(0.7f);
    EXPECT_TRUE(overlay->IsBobbing()) << "bobbing after the 0.9 s reveal";
    const Platform::Engine::Vector2 before = overlay->CardRt->AnchoredPosition();
    RunFor(0.5f);
    EXPECT_NE(overlay->CardRt->AnchoredPosition().y, before.y) << "the card moves";

    // The click goes through the UI driver and not straight to OnNextPressed, so the button's
    // wiring is tested too.
    EXPECT_EQ(Platform::UI::UiDriver::Click("Next"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(next, 1) << "at once";
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(overlay->IsBobbing());
    // The card was off its base a moment ago; stopping the bob must put it back at once, before
    // the fade has run a frame.
    EXPECT_EQ(overlay->CardRt->AnchoredPosition().x, -202.0f) << "back on its base";
    EXPECT_EQ(overlay->CardRt->AnchoredPosition().y, -25.0f);
    // The two waits enclose the 0.25 s hide: nothing has closed at 0.2 s, and Closed has come by
    // 0.3 s.
    RunFor(0.2f);
    EXPECT_EQ(closed, 0);
    RunFor(0.1f);
    EXPECT_EQ(closed, 1) << "0.25 s later";
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1.0f) << "ready for the next reveal";
    EXPECT_TRUE(log.Contains("[ChallengeCardRevealOverlay] Next pressed"));
    overlay->HideReveal();
    RunFor(1.0f);
    EXPECT_EQ(closed, 1) << "hiding a hidden overlay does nothing";
}

TEST_F(ChallengeCardRevealOverlayTest, ARevealDuringTheHideKillsItsClose) {
    overlay->PlayReveal();
    RunFor(1.0f);
    // Starts a hide that would raise Closed after 0.25 s. The new reveal comes after 0.1 s, and
    // the 2 s wait then leaves ample time for a surviving close to show up.
    overlay->OnNextPressed();
    RunFor(0.1f);
    overlay->PlayReveal();
    RunFor(2.0f);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    EXPECT_TRUE(overlay->IsBobbing());
}

TEST_F(ChallengeCardRevealOverlayTest, TheAuraMaterialGetsItsSettingsAndTheCardsTexel) {
    Platform::Render::Material* aura = overlay->AuraMaterial();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(overlay->Card->material, "UI/Generated/Materials/ChallengeCardAura");
    EXPECT_FLOAT_EQ(aura->GetFloat("_MaxLineWidth"), 45.926f);
    EXPECT_FLOAT_EQ(aura->GetFloat("_Speed"), 8.55f);
    // The texel is one divided by the picture's size in pixels, taken from the file SetUp wrote.
    EXPECT_FLOAT_EQ(aura->GetVector("_CardTexel").x, 1.0f / 40.0f);
    EXPECT_FLOAT_EQ(aura->GetVector("_CardTexel").y, 1.0f / 50.0f);
    EXPECT_TRUE(aura->HasProperty("_TextureSpeed")) << "the shader is registered with its properties";
}

// No aura material among the resources.
class ChallengeCardWithoutAuraTest : public Testing::HudOverlayTestScene {};

TEST_F(ChallengeCardWithoutAuraTest, TheCardStaysPlain) {
    Platform::Engine::LogCapture quiet;
    // The card picture is written but no material file, so only the aura is missing.
    WritePng("Textures/SkillIconChallenges/006_A_clean_trading_card_with_rounded_corners__a_thick", 40, 50);
    MakeHud(false);
    ChallengeCardRevealOverlay* overlay = screen->ChallengeCardReveal.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->AuraMaterial(), nullptr);
    EXPECT_TRUE(overlay->Card->material.empty());
    EXPECT_FALSE(overlay->Card->sprite.empty()) << "the plain picture";
    overlay->PlayReveal();
    RunFor(1.0f);
    EXPECT_TRUE(overlay->IsBobbing()) << "the reveal runs all the same";
}

}  // namespace
}  // namespace HN::UI::Screens
