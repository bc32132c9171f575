/*
 * Checks the bubble's rules on plain numbers, with no canvas or frames, mostly at and around the
 * values where a result changes.
 */
#include "ui/toolkit/FloatingBubbleRules.h"

#include <gtest/gtest.h>

namespace HN::UI {
namespace {

TEST(FloatingBubbleRules, TheBadgeCountsUpToNinetyNineAndHidesAtZeroOrBelow) {
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    // The cases sit on both sides of each change: 0 and 1 for hiding, 99 and 100 for the "99+"
    // cap.
    for (const Case& c : {Case{-3, "", false}, Case{0, "", false}, Case{1, "1", true}, Case{99, "99", true},
                          Case{100, "99+", true}, Case{150, "99+", true}}) {
        EXPECT_EQ(FloatingBubbleRules::BadgeText(c.count), c.text) << c.count;
        EXPECT_EQ(FloatingBubbleRules::ShowsBadge(c.count), c.shown) << c.count;
    }
}

TEST(FloatingBubbleRules, DockingKeepsTheEdgeGapOnEitherSide) {
    EXPECT_FLOAT_EQ(FloatingBubbleRules::DockX(true, 1500.0f, 160.0f, 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::DockX(false, 1500.0f, 160.0f, 20.0f), 1320.0f);
}

TEST(FloatingBubbleRules, TheBubbleStaysWithinTheParentsHeightAndWidth) {
    // A 700-high parent and a 159-high bubble: y within -270.5 .. 270.5.
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampY({5.0f, 900.0f}, 700.0f, 159.0f).y, 270.5f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampY({5.0f, -900.0f}, 700.0f, 159.0f).y, -270.5f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampY({5.0f, 12.0f}, 700.0f, 159.0f).y, 12.0f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampY({5.0f, 12.0f}, 700.0f, 159.0f).x, 5.0f);
    // The parent is shorter than the bubble here: the bounds would be 29.5 and -29.5, the wrong
    // way round, so y becomes 0.
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampY({0.0f, 40.0f}, 100.0f, 159.0f).y, 0.0f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampX(-30.0f, 1500.0f, 160.0f), 0.0f);
    // The largest x is 1500 - 160 = 1340; the edge gap belongs to docking and plays no part here.
    EXPECT_FLOAT_EQ(FloatingBubbleRules::ClampX(2000.0f, 1500.0f, 160.0f), 1340.0f);
}

TEST(FloatingBubbleRules, AGlideTakesTheLogarithmOfItsDistanceAndAShortOneJumps) {
    // ln(100) is about 4.61 and ln(500) about 6.21, so five times the distance adds only some 0.16
    // seconds.
    EXPECT_NEAR(FloatingBubbleRules::SnapSeconds(100.0f, 10.0f), 0.46f, 0.005f);
    EXPECT_NEAR(FloatingBubbleRules::SnapSeconds(500.0f, 10.0f), 0.62f, 0.005f);
    EXPECT_FLOAT_EQ(FloatingBubbleRules::SnapSeconds(0.5f, 10.0f), 0.0f);
}

TEST(FloatingBubbleRules, ATapIsAReleaseUnderTheThreshold) {
    EXPECT_TRUE(FloatingBubbleRules::IsTap(9.0f, 10.0f));
    // The threshold itself is already too far for a tap.
    EXPECT_FALSE(FloatingBubbleRules::IsTap(10.0f, 10.0f));
}

TEST(FloatingBubbleRules, ADragSwitchesSidesOnlyPastAFifthOfTheWidth) {
    struct Case {
        bool left;
        float dx;
        bool leftAfter;
    };
    // The threshold is 0.2 * 1500 = 300, and exactly 300 does not switch. The last case drags a
    // right-docked bubble further right, which must not switch it either.
    for (const Case& c : {Case{true, 450.0f, false}, Case{true, 225.0f, true}, Case{true, 300.0f, true},
                          Case{false, -450.0f, true}, Case{false, -225.0f, false}, Case{false, 450.0f, false}}) {
        EXPECT_EQ(FloatingBubbleRules::DockedLeftAfterDrag(c.left, c.dx, 1500.0f, 0.2f), c.leftAfter)
            << c.left << " " << c.dx;
    }
}

}  // namespace
}  // namespace HN::UI
