/*
 * Checks the scalar helpers by table and by single values, with most effort on tolerances, exact
 * halves, int limits and angles that cross 0.
 */
#include "platform/engine/Mathf.h"

#include <gtest/gtest.h>

#include <climits>

namespace Platform::Engine {
namespace {

TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndAbsoluteNearZero) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The tolerance grows with the larger magnitude: at 1e6 it is about 1, so a gap of 0.5 passes
    // and 2 fails. Values of opposite sign differ by their full distance, 6 for -3 and 3.
    const Case cases[] = {
        {1.0f, 1.0f, true},          {0.0f, 0.0f, true},   {0.0f, 5e-7f, true},  // below 8 * epsilon (9.5e-7)
        {0.0f, 1e-6f, false},                                                    // above it
        {1000.0f, 1000.0009f, true},  // within 1e-6 relative (1e-3)
        {1000.0f, 1000.002f, false}, {-3.0f, 3.0f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << "symmetric " << c.a << " vs " << c.b;
    }
}

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float value;
        float rounded;
    };
    // Halves are exact in binary, so these are true ties; 2.4999 and 2.5001 show that the even
    // rule does not reach beyond them.
    const Case cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, -0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4999f, 2.0f},
        {2.5001f, 3.0f},
        {-2.6f, -3.0f},
        {7.0f, 7.0f},
        {0.0f, 0.0f},
        {8388609.0f, 8388609.0f},  // above 2^23 every float is whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfToEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
    // The double argument selects the double overload, which the table does not call directly.
    EXPECT_EQ(Mathf::RoundHalfToEven(0.125 * 4 + 2.0), 2.0);  // double 2.5
    // 3e10 lies outside the int range, so the result stops at the limit.
    EXPECT_EQ(Mathf::RoundToInt(3e10f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-3e10f), INT_MIN);
}

TEST(Mathf, AnglesAndInterpolation) {
    // The raw difference is -340, which wraps to 20: the short way through 0.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // Two full turns are removed: 725 - 720 = 5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
    // 350 plus half of the 20 degree difference is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range gives 0 even though the value lies above it.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    // The target is 1 away and the step is 5, so the result stops at 2.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
}

}  // namespace
}  // namespace Platform::Engine
