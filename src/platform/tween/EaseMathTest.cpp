/*
 * Pins the easing curves down from three sides: their ends, chosen values in between, and the
 * overshoot of Back and Elastic. Punch is checked at its peaks, where the sine is 1 or -1 and only
 * the decay and the elasticity remain.
 */
#include "platform/tween/EaseMath.h"

#include <gtest/gtest.h>

namespace Platform::Tween {
namespace {

// Kept by hand: a curve added to the enum must be added here too, or the test of the ends passes
// it by.
const Ease AllEases[] = {
    Ease::Default,    Ease::Linear,  Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,  Ease::InOutQuart, Ease::OutExpo,
    Ease::InBack,     Ease::OutBack, Ease::InOutBack, Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseMath, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease ease : AllEases) {
        const int id = static_cast<int>(ease);
        EXPECT_NEAR(EaseMath::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << "ease " << id;
        EXPECT_NEAR(EaseMath::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << "ease " << id;
        EXPECT_NEAR(EaseMath::Evaluate(ease, -3.0f), 0.0f, 1e-5f) << "ease " << id;
        EXPECT_NEAR(EaseMath::Evaluate(ease, 7.0f), 1.0f, 1e-5f) << "ease " << id;
    }
}

TEST(EaseMath, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the formulas, for example OutExpo at 0.5 is 1 - 2^-5 = 0.96875. For in-out
    // curves, 0.25 takes the first branch and 0.5 already takes the second.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::Default, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // The tolerance leaves room for the sine values, which are written to five decimals.
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseMath, BackAndElasticOvershoot) {
    // About -0.08 here and 1.08 on the next line, since OutBack mirrors InBack. OutElastic at 0.1
    // is 0.5 * sin(30 degrees) + 1 = 1.25.
    EXPECT_LT(EaseMath::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EaseMath::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EaseMath::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseMath, PunchStartsAndEndsAtRestAndDecays) {
    EXPECT_FLOAT_EQ(EaseMath::Punch(0.0f, 12, 0.6f), 0.0f);
    EXPECT_FLOAT_EQ(EaseMath::Punch(1.0f, 12, 0.6f), 0.0f);
    // The first swing (one of 4) peaks at t = 1/8, stronger than the third's peak.
    const float first = EaseMath::Punch(0.125f, 4, 1.0f);
    // Both peaks have a sine of 1, so only the decay differs: 1 - 0.125 = 0.875 against 1 - 0.625
    // = 0.375.
    const float third = EaseMath::Punch(0.625f, 4, 1.0f);
    EXPECT_GT(first, 0.8f);
    EXPECT_GT(first, third);
    // Swings back past rest are scaled by the elasticity.
    EXPECT_NEAR(EaseMath::Punch(0.375f, 4, 0.5f), -0.5f * (1.0f - 0.375f), 1e-5f);
    // t = 0.375 is the middle of the second swing, a backward one; zero elasticity flattens it to
    // rest.
    EXPECT_NEAR(EaseMath::Punch(0.375f, 4, 0.0f), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace Platform::Tween
