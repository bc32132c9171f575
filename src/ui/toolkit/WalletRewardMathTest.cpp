/*
 * Checks the reward flight's numbers against values worked out by hand, with no scene or clock.
 * The cases sit on the edges of the rules: both ends of the icon range, the in-flight cap, empty
 * bursts, the limits of the bow and a path without length.
 */
#include "ui/toolkit/WalletRewardMath.h"

#include <gtest/gtest.h>

namespace HN::UI::Effects {
namespace {

using Platform::Engine::Vector2;
using Math = WalletRewardMath;

TEST(WalletRewardMath, TheIconCountGrowsWithTheRootOfTheAmountWithinFourToTwelveAndUnderTheCap) {
    struct Case {
        int amount;
        int active;
        int icons;
    };
    // The root is rounded up, so 4 gives 2 + 2 = 4 icons but 5 gives 3 + 2 = 5. Amounts of 0 or
    // less still give the minimum of 4. The last row has more in flight than the cap allows and
    // must give 0, not a negative count.
    const Case cases[] = {
        {1, 0, 4},  {4, 0, 4},   {5, 0, 5},    {9, 0, 5},   {10, 0, 6},  {50, 0, 10},
        {100, 0, 12}, {5000, 0, 12}, {0, 0, 4}, {-3, 0, 4},
        {100, 30, 6}, {100, 36, 0}, {1, 35, 1}, {1, 40, 0},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the rows share one expectation.
        SCOPED_TRACE(testing::Message() << c.amount << " with " << c.active << " in flight");
        EXPECT_EQ(Math::CappedIconCount(c.amount, c.active), c.icons);
    }
}

TEST(WalletRewardMath, ABurstLastsItsStaggerThenOneScatterAndOneFlight) {
    EXPECT_FLOAT_EQ(Math::BurstDuration(4), 3 * 0.035f + 0.73f) << "one coin: 0.835 s";
    EXPECT_FLOAT_EQ(Math::BurstDuration(1), 0.73f);
    EXPECT_FLOAT_EQ(Math::BurstDuration(0), 0.0f);
    EXPECT_FLOAT_EQ(Math::BurstDuration(-2), 0.0f);
}

TEST(WalletRewardMath, PathsBowToAlternateSidesAndTheHighArcRisesMore) {
    const Vector2 start(0.0f, 0.0f);
    const Vector2 end(100.0f, 0.0f);
    EXPECT_EQ(Math::PathMode(0), Math::PathStraight);
    // The modes repeat every three icons: 4 % 3 = 1 and 5 % 3 = 2.
    EXPECT_EQ(Math::PathMode(4), Math::PathSideArc);
    EXPECT_EQ(Math::PathMode(5), Math::PathHighArc);

    EXPECT_EQ(Math::ControlPoint(start, end, 3, Math::PathStraight), Vector2(50.0f, 0.0f)) << "the middle";
    // Along +x the side axis is +y: odd indexes bow up by 26, even ones down; the lift adds 18.
    const Vector2 odd = Math::ControlPoint(start, end, 1, Math::PathSideArc);
    EXPECT_NEAR(odd.x, 50.0f, 1e-4f);
    EXPECT_NEAR(odd.y, 26.0f + 18.0f, 1e-4f);
    const Vector2 even = Math::ControlPoint(start, end, 4, Math::PathSideArc);
    EXPECT_NEAR(even.y, -26.0f + 18.0f, 1e-4f);
    const Vector2 high = Math::ControlPoint(start, end, 5, Math::PathHighArc);
    // The high arc keeps 55 percent of the side, 14.3, and lifts by 36, so it reaches 50.3 against
    // 44 for the side arc.
    EXPECT_NEAR(high.y, 26.0f * 0.55f + 36.0f, 1e-4f);

    // Long paths: the side stops at 190 and the lifts at 130 and 270.
    const Vector2 far = Math::ControlPoint(start, Vector2(2000.0f, 0.0f), 1, Math::PathSideArc);
    EXPECT_NEAR(far.y, 190.0f + 130.0f, 1e-3f);
    const Vector2 farHigh = Math::ControlPoint(start, Vector2(2000.0f, 0.0f), 5, Math::PathHighArc);
    EXPECT_NEAR(farHigh.y, 190.0f * 0.55f + 270.0f, 1e-3f);

    const Vector2 still = Math::ControlPoint(Vector2(7.0f, 7.0f), Vector2(7.0f, 7.0f), 1, Math::PathSideArc);
    EXPECT_EQ(still, Vector2(7.0f, 7.0f)) << "no length: no bow, no lift, no division by zero";
}

TEST(WalletRewardMath, AFlightRunsFromTheStartToTheEndThroughTheCurve) {
    const Vector2 start(0.0f, 0.0f);
    const Vector2 control(50.0f, 100.0f);
    const Vector2 end(100.0f, 0.0f);
    for (int mode : {Math::PathStraight, Math::PathSideArc, Math::PathHighArc}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Math::FlightPosition(start, control, end, mode, 0.0f), start);
        EXPECT_EQ(Math::FlightPosition(start, control, end, mode, 1.0f), end);
    }
    EXPECT_EQ(Math::FlightPosition(start, control, end, Math::PathStraight, 0.5f), Vector2(50.0f, 0.0f))
        << "the straight path ignores the control point";
    // The two inner points are (25, 50) and (75, 50), and their middle is (50, 50).
    EXPECT_EQ(Math::FlightPosition(start, control, end, Math::PathSideArc, 0.5f), Vector2(50.0f, 50.0f))
        << "halfway along the curve: half the control point's height";
}

}  // namespace
}  // namespace HN::UI::Effects
