/*
 * Takes a single clock through its interval, stepping, conversion to seconds, zero rate and
 * wraparound; each step starts from the state the last one left.
 */
#include "platform/netcode/TickClock.h"

#include <gtest/gtest.h>

namespace Platform::Netcode {
namespace {

TEST(TickClock, RateIntervalAndSettableTick) {
    TickClock clock(30);
    EXPECT_EQ(clock.Tick(), 0u);
    EXPECT_DOUBLE_EQ(clock.TickInterval(), 1.0 / 30.0);
    clock.SetTick(100);
    clock.Advance();
    EXPECT_EQ(clock.Tick(), 101u);
    // 135 ticks at 30 per second are four and a half seconds.
    EXPECT_NEAR(clock.TicksToSeconds(135), 4.5, 1e-9);

    clock.SetTickRate(0);
    EXPECT_EQ(clock.TickRate(), 1u) << "a zero rate would make the interval infinite";
    // The largest 32-bit value, so one Advance wraps to 0.
    clock.SetTick(0xFFFFFFFFu);
    clock.Advance();
    EXPECT_EQ(clock.Tick(), 0u) << "the tick is a wrapping uint32";
}

}  // namespace
}  // namespace Platform::Netcode
