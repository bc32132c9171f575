/*
 * Checks the flight's curve by calling its static functions with fixed numbers, then runs a whole
 * flight through a HUD controller. The second part steps time by hand, from the spawned label
 * through its arrival to the end of the score label's pulse.
 */
#include "gameplay/presentation/hud/HudScoreFlight.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudScoreArrivalPulse.h"
#include "gameplay/presentation/hud/HudTestFixture.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Platform::Engine::Vector2;

TEST(HudScoreFlightMath, ArcHeightIsCappedAtSixtyFour) {
    const Vector2 start(0.0f, 0.0f);
    const Vector2 nearEnd(100.0f, 0.0f);
    const Vector2 farEnd(1000.0f, 0.0f);
    // At the middle of a quadratic Bézier the curve is half-way to the control point.
    EXPECT_NEAR(HudScoreFlight::Evaluate(start, nearEnd, 0.5f, 1.1f, false).position.y, 0.5f * 18.0f, 1e-3f);
    // Smoothstep maps 0.5 to 0.5, so both calls look at the curve's middle. The arc for 1000 units
    // would be 180 high without the cap.
    EXPECT_NEAR(HudScoreFlight::Evaluate(start, farEnd, 0.5f, 1.1f, false).position.y, 0.5f * 64.0f, 1e-3f);
    const auto end = HudScoreFlight::Evaluate(start, farEnd, 1.0f, 1.2f, false);
    EXPECT_NEAR(end.position.x, 1000.0f, 1e-3f);
    EXPECT_NEAR(end.scale, 0.55f, 1e-5f);
    EXPECT_NEAR(end.alpha, 0.0f, 1e-5f);
    // 0.3 lies between the end of the growth at 0.18 and the start of the shrinking at 0.55, so
    // the scale is the full pop.
    EXPECT_NEAR(HudScoreFlight::Evaluate(start, farEnd, 0.3f, 1.2f, false).scale, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(HudScoreFlight::Progress(0.08f), 0.0f);
    EXPECT_FLOAT_EQ(HudScoreFlight::Progress(0.63f), 1.0f);
}

TEST(HudScoreFlightMath, ReducedMotionFadesInPlace) {
    const auto pose = HudScoreFlight::Evaluate({10.0f, 20.0f}, {500.0f, 300.0f}, 0.4f, 1.2f, true);
    EXPECT_EQ(pose.position, Vector2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(pose.scale, 1.0f);
    // Alpha falls in a straight line over the whole time here, so 0.4 leaves 0.6.
    EXPECT_FLOAT_EQ(pose.alpha, 0.6f);
}

class HudFlyingScoreTest : public Testing::HudTest {};

TEST_F(HudFlyingScoreTest, ScoringDeliverySpawnsAFlightThatPulsesTheScoreOnce) {
    HudController& hud = MakeController();
    Frame();
    // A delivery worth no points spawns no label.
    hud.SpawnFlyingScore(0, {}, false);
    EXPECT_EQ(hud.FlyingScoreCount(), 0);
    hud.SpawnFlyingScore(20, {}, true);
    ASSERT_EQ(hud.FlyingScoreCount(), 1);
    Platform::Engine::GameObject* node = Platform::Engine::GameObject::Find("FlyingScorePerfect");
    ASSERT_NE(node, nullptr);
    auto* text = node->GetComponent<Platform::UI::Canvas::Text>();
    EXPECT_EQ(text->text, "\u2605 +20");
    EXPECT_FLOAT_EQ(text->fontSize, 44.0f);
    EXPECT_TRUE(text->Bold());

    auto* scoreLabel = hud.ScoreLabel();
    // Read before the flight arrives, while the pulse has not yet touched the scale.
    const auto rest = scoreLabel->GetTransform().LocalScale();
    // After 0.3 s the progress is 0.22 / 0.55 = 0.4, so the label is still under way.
    Frame(0.3);
    Frame(0.4);  // past 0.63 s: arrived
    EXPECT_EQ(hud.FlyingScoreCount(), 0);
    auto* pulse = scoreLabel->GetGameObject().GetComponent<HudScoreArrivalPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->IsPlaying());
    // Longer than the pulse's 0.18 s, so the swell ends within this frame and the scale must be
    // back at rest.
    Frame(0.2);
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_EQ(scoreLabel->GetTransform().LocalScale(), rest);
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
