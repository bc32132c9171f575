/*
 * Checks curve settings, keyed curves and gradients against values worked out by hand. The first
 * test runs a table of cases through both Evaluate and MaxValue, and the others feed in keys out
 * of order to show that they are sorted.
 */
#include "platform/fx/MinMaxCurve.h"

#include <gtest/gtest.h>

namespace Platform::Fx {
namespace {

TEST(MinMaxCurve, EvaluateAndLargestValueByMode) {
    const AnimationCurve rising = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    const AnimationCurve peak({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 1.0f}});
    struct Case {
        const char* name;
        MinMaxCurve curve;
        float time;
        float pick;
        float value;
        float max;
    };
    // For "curve", rising is 0.5 at time 0.25 and doubles to 1, with a maximum of 2 times 2. For
    // "two curves", rising gives 1 and peak gives 3 at 0.5, so the middle pick is 2.
    const Case cases[] = {
        {"constant", MinMaxCurve(8.0f), 0.3f, 0.9f, 8.0f, 8.0f},
        {"two constants", MinMaxCurve::Range(0.75f, 1.15f), 0.0f, 0.5f, 0.95f, 1.15f},
        {"two constants low pick", MinMaxCurve::Range(0.75f, 1.15f), 0.0f, 0.0f, 0.75f, 1.15f},
        {"curve", MinMaxCurve::FromCurve(2.0f, rising), 0.25f, 0.0f, 1.0f, 4.0f},
        {"curve past its end", MinMaxCurve::FromCurve(1.0f, rising), 3.0f, 0.0f, 2.0f, 2.0f},
        {"two curves", MinMaxCurve::Between(1.0f, rising, peak), 0.5f, 0.5f, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time, c.pick), c.value, 1e-5f) << c.name;
        EXPECT_NEAR(c.curve.MaxValue(), c.max, 1e-5f) << c.name;
    }
}

TEST(AnimationCurve, KeysStayOrderedAndEndsHold) {
    AnimationCurve size;
    size.AddKey(1.0f, 0.0f);
    size.AddKey(0.0f, 1.0f);
    size.AddKey(0.15f, 1.15f);
    size.AddKey(0.15f, 1.2f);
    ASSERT_EQ(size.Length(), 3) << "a key at the same time replaces the old one";
    EXPECT_FLOAT_EQ(size.Keys()[1].value, 1.2f);
    EXPECT_FLOAT_EQ(size.Evaluate(-1.0f), 1.0f);
    // Halfway from 0.15 to 1, so half of 1.2; the replaced 1.15 would give 0.575.
    EXPECT_NEAR(size.Evaluate(0.575f), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(size.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(Gradient, ColourAndAlphaKeysBlendApart) {
    Gradient fade;
    const Color tint{1.0f, 0.92f, 0.4f, 1.0f};
    fade.SetKeys({{tint, 1.0f}, {tint, 0.0f}, {tint, 0.55f}}, {{1.0f, 0.0f}, {0.85f, 0.4f}, {0.0f, 1.0f}});
    EXPECT_FLOAT_EQ(fade.Evaluate(0.3f).g, 0.92f);
    // Halfway from alpha 1 at 0 to 0.85 at 0.4. Time 0.7 is likewise halfway from 0.85 to 0.
    EXPECT_NEAR(fade.Evaluate(0.2f).a, 0.925f, 1e-5f);
    EXPECT_NEAR(fade.Evaluate(0.7f).a, 0.425f, 1e-5f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1.0f).a, 0.0f);
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace Platform::Fx
