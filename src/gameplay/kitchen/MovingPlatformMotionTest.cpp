/*
 * Checks the platform motion rules with plain numbers, without a scene or network. One test
 * samples positions over the travel cycle, one feeds a single clock a sequence of ticks, and one
 * tries the carry conditions. The clock checks depend on their order, since the state left by one
 * call decides the result of the next.
 */
#include "gameplay/kitchen/MovingPlatformMotion.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

TEST(MovingPlatformMotion, OutWaitBackWait) {
    const Vector3 from(0.0f, 0.0f, 0.0f);
    const Vector3 to(2.0f, 0.0f, 0.0f);
    struct Case {
        double elapsed;
        float x;
    };
    // With 2 m at 1 m/s and 1 s waits the legs are 0-2 out, 2-3 wait, 3-5 back and 5-6 wait. Thus
    // 7 s is 1 s into the second cycle, and a negative time stays at the start.
    const Case cases[] = {{-1.0, 0.0f}, {0.0, 0.0f}, {1.0, 1.0f}, {2.0, 2.0f}, {2.5, 2.0f}, {3.0, 2.0f},
                          {4.0, 1.0f},  {5.0, 0.0f}, {5.5, 0.0f}, {7.0, 1.0f}, {600.0 + 4.0, 1.0f}};
    for (const Case& c : cases) {
        const Vector3 at = MovingPlatformMotion::EvaluatePosition(from, to, 1.0f, 1.0f, c.elapsed);
        EXPECT_NEAR(at.x, c.x, 1e-5f) << "t=" << c.elapsed;
    }
    EXPECT_EQ(MovingPlatformMotion::EvaluatePosition(from, to, 0.0f, 1.0f, 1.0), from) << "speed 0";
    EXPECT_EQ(MovingPlatformMotion::EvaluatePosition(to, to, 1.0f, 1.0f, 1.0), to) << "no distance";
}

TEST(MovingPlatformMotion, NetworkClockFollowsTheEpochAndNeverRunsBack) {
    constexpr double Tick = 1.0 / 30.0;
    MovingPlatformClockState clock;
    // With no epoch ready the ticks are ignored, although 500 - 100 would give over 13 s, and the
    // state stays uninitialized.
    EXPECT_EQ(MovingPlatformMotion::ResolveNetworkElapsed(500, 100, 1, Tick, false, clock), 0.0);
    EXPECT_FALSE(clock.initialized);
    EXPECT_NEAR(MovingPlatformMotion::ResolveNetworkElapsed(130, 100, 1, Tick, true, clock), 1.0, 1e-9);
    EXPECT_NEAR(MovingPlatformMotion::ResolveNetworkElapsed(115, 100, 1, Tick, true, clock), 1.0, 1e-9)
        << "a tick that goes back leaves the platform where it was";
    EXPECT_NEAR(MovingPlatformMotion::ResolveNetworkElapsed(160, 100, 1, Tick, true, clock), 2.0, 1e-9);
    // Tick 160 is unchanged, but the epoch of 150 and the new generation drop the held 2 s to 10
    // ticks.
    EXPECT_NEAR(MovingPlatformMotion::ResolveNetworkElapsed(160, 150, 2, Tick, true, clock), 10 * Tick, 1e-9)
        << "a new match restarts the clock";

    EXPECT_EQ(MovingPlatformMotion::ElapsedSecondsFromTicks(99, 100, Tick), 0.0) << "before the epoch";
    EXPECT_NEAR(MovingPlatformMotion::ElapsedSecondsFromTicks(5, 0xFFFFFFFBu, Tick), 10 * Tick, 1e-9)
        << "the tick counter wrapping";
    EXPECT_EQ(MovingPlatformMotion::ElapsedSecondsFromTicks(200, 100, 0.0), 0.0);
    EXPECT_EQ(MovingPlatformMotion::ElapsedSecondsFromTicks(200, 100, std::numeric_limits<double>::infinity()), 0.0);
}

TEST(MovingPlatformMotion, WhatThePlatformCarries) {
    EXPECT_TRUE(MovingPlatformMotion::ShouldCarryRestingItem(false, false, true));
    // Each refusal changes one flag from the accepted case, so a dropped condition shows up on its
    // own.
    EXPECT_FALSE(MovingPlatformMotion::ShouldCarryRestingItem(true, false, true));
    EXPECT_FALSE(MovingPlatformMotion::ShouldCarryRestingItem(false, true, true));
    EXPECT_FALSE(MovingPlatformMotion::ShouldCarryRestingItem(false, false, false));
    EXPECT_TRUE(MovingPlatformMotion::ShouldCarryFreeRider(false, true));
    EXPECT_FALSE(MovingPlatformMotion::ShouldCarryFreeRider(true, true));
    EXPECT_FALSE(MovingPlatformMotion::ShouldCarryFreeRider(false, false));
    EXPECT_EQ(MovingPlatformMotion::RideDisplacement(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.5f, 0.0f, 2.0f)),
              Vector3(0.5f, 0.0f, 2.0f));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
