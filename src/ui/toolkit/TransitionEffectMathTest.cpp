/*
 * Pins the cover's numbers at their edges: coverage outside 0 to 1 and NaN, the exact touch
 * threshold, a zero duration and a cover without usable height.
 */
#include "ui/toolkit/TransitionEffectMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace HN::UI {
namespace {

TEST(TransitionEffectMath, CoverageMapsOntoTheHeightAndHoldsOutsideItsRange) {
    struct Case {
        float coverage;
        float height;
    };
    // The range from clear to covered is 1.4 wide, so 0.5 lands on 0.2. NaN counts as clear.
    for (const Case& c : {Case{-1.0f, -0.5f}, Case{0.0f, -0.5f}, Case{0.5f, 0.2f}, Case{1.0f, 0.9f},
                          Case{2.0f, 0.9f}, Case{std::nanf(""), -0.5f}}) {
        EXPECT_NEAR(TransitionEffectMath::HeightForCoverage(c.coverage), c.height, 1e-6f) << c.coverage;
    }
}

TEST(TransitionEffectMath, TouchesPassAtTheThresholdAndBelow) {
    EXPECT_FALSE(TransitionEffectMath::BlocksTouches(-0.5f));
    // The comparison is strict, so the threshold itself lets touches pass.
    EXPECT_FALSE(TransitionEffectMath::BlocksTouches(-0.45f));
    EXPECT_TRUE(TransitionEffectMath::BlocksTouches(-0.44f));
    EXPECT_TRUE(TransitionEffectMath::BlocksTouches(0.9f));
}

TEST(TransitionEffectMath, TheEaseIsSmoothstepOverTheClampedProgress) {
    EXPECT_FLOAT_EQ(TransitionEffectMath::Smoothstep(0.0f, 1.5f), 0.0f);
    EXPECT_FLOAT_EQ(TransitionEffectMath::Smoothstep(0.75f, 1.5f), 0.5f);
    // Progress is 0.375 / 1.5 = 0.25, and 0.0625 * (3 - 0.5) = 0.15625.
    EXPECT_FLOAT_EQ(TransitionEffectMath::Smoothstep(0.375f, 1.5f), 0.15625f);
    EXPECT_FLOAT_EQ(TransitionEffectMath::Smoothstep(3.0f, 1.5f), 1.0f);
    // A zero duration counts as finished, which also avoids dividing by zero.
    EXPECT_FLOAT_EQ(TransitionEffectMath::Smoothstep(0.0f, 0.0f), 1.0f);
}

TEST(TransitionEffectMath, TheAspectComesFromTheCoverOnceItHasAHeight) {
    EXPECT_FLOAT_EQ(TransitionEffectMath::AspectRatio(1500.0f, 700.0f, 2.0f), 1500.0f / 700.0f);
    // A height of exactly 1 still takes the fallback.
    EXPECT_FLOAT_EQ(TransitionEffectMath::AspectRatio(1500.0f, 1.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace HN::UI
