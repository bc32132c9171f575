/*
 * Checks the timer's countdown, its clamps and its fallback, and that delete reasons match
 * exactly, including their case.
 */
#include "gameplay/replay/ReplayClockPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Replay {
namespace {

TEST(ReplayClockPolicyTest, TheClockRunsDownFromItsLastSample) {
    struct Case {
        int elapsedMs;
        float expected;
    };
    // The sample is 12 seconds at 5000 ms. 5500 is half a second later, 4800 precedes the sample,
    // 17000 reaches zero exactly and 30000 would go below it.
    for (const Case c : {Case{5500, 11.5f}, Case{4800, 12.0f}, Case{17000, 0.0f}, Case{30000, 0.0f}}) {
        EXPECT_FLOAT_EQ(ReplayClockPolicy::InterpolateTimer(12.0f, 5000, c.elapsedMs, true, 99.0f), c.expected)
            << c.elapsedMs;
    }
    EXPECT_FLOAT_EQ(ReplayClockPolicy::InterpolateTimer(12.0f, 5000, 5500, false, 42.0f), 42.0f);
}

TEST(ReplayClockPolicyTest, OnlyTheRemovingReasonsShrink) {
    for (const char* shrinks : {"trash", "free_expire", "deliver", "shrink"}) {
        EXPECT_TRUE(ReplayClockPolicy::ShouldShrinkOnDelete(shrinks)) << shrinks;
    }
    for (const char* vanishes : {"generic", "", "Trash"}) {
        EXPECT_FALSE(ReplayClockPolicy::ShouldShrinkOnDelete(vanishes)) << vanishes;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
