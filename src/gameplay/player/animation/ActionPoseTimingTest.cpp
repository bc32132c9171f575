/*
 * Checks the chop and wash timing against tables of hand-computed values. The rows sit on the
 * boundaries between curve pieces, at their midpoints and beyond both ends, where a changed
 * constant or a lost clamp shows first. One test also feeds a key direction from
 * ActionSkeletalPose through the free chop functions, so it depends on that class's key table as
 * well.
 */
#include "gameplay/player/animation/ActionPoseTiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/player/animation/ActionSkeletalPose.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector3;

// An absolute margin, wide enough for float rounding yet far below the steps between neighbouring
// rows.
constexpr float Tolerance = 1e-4f;

// Failures are reported at these lines for each caller, so the label and the time tell which check
// broke.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what, float at) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what << " at " << at;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what << " at " << at;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << what << " at " << at;
}

TEST(ActionPoseTiming, ChopDurationsByAim) {
    struct Case {
        bool aimed;
        bool finalSwing;
        float duration;
    };
    // The first two rows differ only in finalSwing and expect the same duration, because only
    // aimed chops have a shorter last swing.
    const Case cases[] = {
        {false, false, 0.45f}, {false, true, 0.45f}, {true, false, 0.55f}, {true, true, 0.45f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ActionPoseTiming::ChopDuration(c.aimed, c.finalSwing), c.duration)
            << "aimed " << c.aimed << " final " << c.finalSwing;
    }
}

TEST(ActionPoseTiming, ChopPoseTimeWindsUpStrikesAndHolds) {
    struct Case {
        float elapsed;
        float poseTime;
    };
    // 0.05 and 0.355 are the midpoints of the two eased pieces, where Smooth(0.5) is 0.5 and pose
    // time equals elapsed time. 0.18 is halfway through the strike, whose square gives 0.14.
    // Negative times stay at 0 and late ones hold at 0.45.
    const Case cases[] = {
        {-1.0f, 0.0f},  {0.0f, 0.0f},     {0.05f, 0.05f}, {0.1f, 0.1f},  {0.18f, 0.1f + 0.16f * 0.25f},
        {0.26f, 0.26f}, {0.355f, 0.355f}, {0.45f, 0.45f}, {0.6f, 0.45f}, {5.0f, 0.45f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ActionPoseTiming::ChopPoseTime(c.elapsed), c.poseTime, Tolerance)
            << "elapsed " << c.elapsed;
    }
    // The strike covers more key time per second than the wind-up.
    EXPECT_GT(ActionPoseTiming::ChopPoseTime(0.25f) - ActionPoseTiming::ChopPoseTime(0.24f),
              ActionPoseTiming::ChopPoseTime(0.02f) - ActionPoseTiming::ChopPoseTime(0.01f));
}

TEST(ActionPoseTiming, FreeChopArmAtTheStrike) {
    // Elapsed 0.26 maps to pose time 0.26, the end of the strike, so this is the lowest reach of
    // the swing as a key.
    const Vector3 key = ActionSkeletalPose::ChopArmDir(ActionPoseTiming::ChopPoseTime(0.26f));
    ExpectNear(key, {-0.22f, -0.62f, 0.74f}, "key", 0.26f);
    // The arm points down here, so y passes unchanged while x loses 0.15 and z gains 0.25.
    ExpectNear(ActionPoseTiming::FreeChopAimDir(key), {-0.37f, -0.62f, 0.99f}, "aim", 0.26f);
    // A raised arm is lifted less; the knife pitches with a raised arm only.
    ExpectNear(ActionPoseTiming::FreeChopAimDir({0.0f, 0.5f, 0.0f}), {-0.15f, 0.18f, 0.25f}, "raised aim",
               0.1f);
    EXPECT_FLOAT_EQ(ActionPoseTiming::FreeChopKnifePitchDeg({0.0f, 0.5f, 0.0f}), -17.5f);
    // The same downward key must not pitch the knife at all.
    EXPECT_FLOAT_EQ(ActionPoseTiming::FreeChopKnifePitchDeg(key), 0.0f);
}

TEST(ActionPoseTiming, SwingAmountAndBounceOverTheAimedChop) {
    struct Case {
        float t;
        float swing;
        float bounce;
    };
    // 0.07 is the middle of the raise: 0.18 + 0.9 * 0.5 = 0.63. 0.22 is the middle of the drop:
    // 1.08 * (1 - 0.125) = 0.945. The last row lies past the end and repeats the value at 0.45.
    const Case cases[] = {
        {0.0f, 0.18f, 0.0f},  {0.07f, 0.63f, 0.0f},  {0.14f, 1.08f, 0.0f}, {0.16f, 1.08f, 0.0f},
        {0.18f, 1.08f, 0.0f}, {0.22f, 0.945f, 0.0f}, {0.26f, 0.0f, 0.0f},  {0.28f, 0.0f, 0.0f},
        {0.35f, 0.26f, 0.0f}, {0.45f, 0.18f, 0.0f},  {0.9f, 0.18f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ActionPoseTiming::SwingAmount(c.t), c.swing, Tolerance) << "t " << c.t;
    }
    EXPECT_FLOAT_EQ(ActionPoseTiming::ImpactBounce(0.2f), 0.0f);
    EXPECT_FLOAT_EQ(ActionPoseTiming::ImpactBounce(0.26f), 0.0f);
    // 0.07 s into a bounce of 0.14 s the sine is 1, which leaves the damping factor exp(-5 * 0.07)
    // alone.
    EXPECT_NEAR(ActionPoseTiming::ImpactBounce(0.33f), std::exp(-0.35f), Tolerance);
    // The bounce is over at 0.40, so this lies just beyond its end.
    EXPECT_FLOAT_EQ(ActionPoseTiming::ImpactBounce(0.41f), 0.0f);
    EXPECT_FLOAT_EQ(ActionPoseTiming::ImpactBounce(0.45f), 0.0f);
}

TEST(ActionPoseTiming, WeightBlendsInFadesOutAndContinues) {
    struct Case {
        float t;
        float entry;
        bool finalSwing;
        float weight;
    };
    // A fresh chop is half blended in at 0.05 s and full at 0.1 s, while one entered at weight 1
    // shows no dip at its start. The final swing is still full at 0.3, half at 0.375 and gone at
    // 0.45; the last row shows that other swings do not fade.
    const Case cases[] = {
        {0.0f, 0.0f, false, 0.0f}, {0.05f, 0.0f, false, 0.5f}, {0.1f, 0.0f, false, 1.0f},
        {0.0f, 1.0f, false, 1.0f}, {0.3f, 1.0f, true, 1.0f},   {0.375f, 1.0f, true, 0.5f},
        {0.45f, 1.0f, true, 0.0f}, {0.45f, 0.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ActionPoseTiming::ChopWeight(c.t, c.entry, c.finalSwing), c.weight, Tolerance)
            << "t " << c.t << " entry " << c.entry << " final " << c.finalSwing;
    }
}

TEST(ActionPoseTiming, ReachStepOnlyWhenTheArmFallsShortAndAtMostSeventyCentimetres) {
    struct Case {
        float horizontal;
        float vertical;
        float arm;
        float step;
    };
    // An arm of 0.5 covers sqrt(0.96 * 0.25) = sqrt(0.24), about 0.49. The second row therefore
    // needs a step of about 0.51. In the third, 0.6 squared exceeds 0.24, so no horizontal reach
    // is left.
    const Case cases[] = {
        {0.3f, 0.0f, 0.5f, 0.0f},  // within reach
        {1.0f, 0.0f, 0.5f, 1.0f - std::sqrt(0.24f)},
        {1.0f, 0.6f, 0.5f, 1.0f},  // too far below: no reach at all
        {5.0f, 0.0f, 0.5f, 0.7f},  // never more than 0.7
    };
    for (const Case& c : cases) {
        // The table may hold the uncapped distance, as the third row does with 1.0; the cap of 0.7
        // is applied to the expectation here.
        EXPECT_NEAR(ActionPoseTiming::ReachStep(c.horizontal, c.vertical, c.arm), std::min(c.step, 0.7f),
                    Tolerance)
            << "h " << c.horizontal << " y " << c.vertical;
    }
}

TEST(ActionPoseTiming, FallbackLeans) {
    struct Case {
        float t;
        float pitch;
        float yOffset;
    };
    // The rows before 0 and after 0.45 repeat the end keys. 0.05 lies halfway between the first
    // two keys, so pitch is (6 - 14) / 2 = -4 and the offset 0.01.
    const Case chop[] = {{-0.1f, 6.0f, 0.0f},   {0.0f, 6.0f, 0.0f},     {0.05f, -4.0f, 0.01f},
                         {0.1f, -14.0f, 0.02f}, {0.26f, 22.0f, -0.04f}, {0.45f, 0.0f, 0.0f},
                         {1.0f, 0.0f, 0.0f}};
    for (const Case& c : chop) {
        const ActionPoseTiming::Lean lean = ActionPoseTiming::FallbackChopLean(c.t);
        EXPECT_NEAR(lean.pitchDeg, c.pitch, Tolerance) << "t " << c.t;
        EXPECT_NEAR(lean.yOffset, c.yOffset, Tolerance) << "t " << c.t;
        EXPECT_FLOAT_EQ(lean.yawDeg, 0.0f);
    }
    // A quarter of the loop: the single-rate sine is at its peak, 14 + 6 = 20, while the
    // double-rate yaw is back at 0.
    const ActionPoseTiming::Lean quarter = ActionPoseTiming::FallbackWashLean(0.15f);
    EXPECT_NEAR(quarter.pitchDeg, 20.0f, Tolerance);
    EXPECT_NEAR(quarter.yawDeg, 0.0f, Tolerance);
    EXPECT_NEAR(quarter.yOffset, 0.015f, Tolerance);
    const ActionPoseTiming::Lean start = ActionPoseTiming::FallbackWashLean(0.0f);
    const ActionPoseTiming::Lean end = ActionPoseTiming::FallbackWashLean(0.6f);
    // The loop's two ends must agree, or the wash would jerk at each repeat.
    EXPECT_NEAR(start.pitchDeg, end.pitchDeg, Tolerance);
    EXPECT_NEAR(start.yawDeg, end.yawDeg, Tolerance);

    const float times[] = {0.0f, 1.0f};
    const float pitch[] = {1.0f, 2.0f};
    const float shortOffsets[] = {0.0f};
    // One short table voids the whole lean: the pitch comes back as 0 although its own table
    // matches the times.
    const ActionPoseTiming::Lean mismatched =
        ActionPoseTiming::SampleLeanKeys(times, pitch, shortOffsets, 0.5f);
    EXPECT_FLOAT_EQ(mismatched.pitchDeg, 0.0f);
    EXPECT_FLOAT_EQ(mismatched.yOffset, 0.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
