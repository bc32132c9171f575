/*
 * Checks the movement arithmetic against hand-worked values, with a tolerance where exponentials
 * or repeated subtraction round. One test covers horizontal smoothing and damping; the other
 * covers vertical speed, then carries one set of dash timers through successive steps.
 */
#include "gameplay/player/PlayerMotionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Timers = PlayerMotionMath::DashTimers;

TEST(PlayerMotionMath, VelocitySmoothsTowardTheInputAndDampsToAStop) {
    const float dt = 1.0f / 60.0f;
    // The same blend fraction as the code uses for acceleration 15, about 0.22; the expected
    // velocities scale it by the target speed.
    const float t = 1.0f - std::exp(-15.0f * dt);
    struct Case {
        Vector3 velocity;
        Vector2 axis;
        float multiplier;
        Vector3 expected;
    };
    // The second case shows axis y landing on world z and the multiplier doubling the target to
    // 16. The third is already at its target and must stay there.
    const Case cases[] = {
        {Vector3::Zero(), Vector2(1.0f, 0.0f), 1.0f, Vector3(8.0f * t, 0.0f, 0.0f)},
        {Vector3::Zero(), Vector2(0.0f, -1.0f), 2.0f, Vector3(0.0f, 0.0f, -16.0f * t)},
        {Vector3(8.0f, 0.0f, 0.0f), Vector2(1.0f, 0.0f), 1.0f, Vector3(8.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const Vector3 next = PlayerMotionMath::SmoothTowardInput(c.velocity, c.axis, 8.0f, c.multiplier, 15.0f, dt);
        EXPECT_NEAR((next - c.expected).Magnitude(), 0.0f, 1e-5f) << c.multiplier;
    }
    // The squared length here is 5e-5, below the 1e-4 threshold; the next axis gives 4e-4, above
    // it.
    EXPECT_FALSE(PlayerMotionMath::HasMoveInput(Vector2(0.005f, 0.005f)));
    EXPECT_TRUE(PlayerMotionMath::HasMoveInput(Vector2(0.0f, 0.02f)));

    struct Damp {
        Vector3 velocity;
        float dt;
        Vector3 expected;
    };
    // The last case starts above the stop threshold, but 0.0105 x 0.85 = 0.0089 squares to about
    // 8e-5, so it snaps to zero.
    const Damp damps[] = {
        {Vector3(8.0f, 0.0f, 0.0f), 1.0f / 60.0f, Vector3(6.8f, 0.0f, 0.0f)},
        {Vector3(8.0f, 0.0f, 0.0f), 1.0f / 30.0f, Vector3(8.0f * 0.85f * 0.85f, 0.0f, 0.0f)},
        {Vector3(0.0105f, 0.0f, 0.0f), 1.0f / 60.0f, Vector3::Zero()},
    };
    for (const Damp& c : damps) {
        const Vector3 next = PlayerMotionMath::DampWithoutInput(c.velocity, 0.85f, 60, c.dt);
        EXPECT_NEAR((next - c.expected).Magnitude(), 0.0f, 1e-4f) << c.dt;
    }
}

TEST(PlayerMotionMath, GravityPullsUntilGroundedAndDashTimersRunOut) {
    EXPECT_FLOAT_EQ(PlayerMotionMath::StepVertical(-5.0f, true, 9.8f, 0.1f), -2.0f);
    EXPECT_FLOAT_EQ(PlayerMotionMath::StepVertical(1.0f, true, 9.8f, 0.1f), 1.0f - 0.98f) << "rising off the ground";
    EXPECT_FLOAT_EQ(PlayerMotionMath::StepVertical(-2.0f, false, 9.8f, 0.1f), -2.98f);

    struct Step {
        float dt;
        Timers after;
        bool canDash;
    };
    Timers timers = PlayerMotionMath::StartDash(0.2f, 2.5f);
    EXPECT_FALSE(PlayerMotionMath::CanDash(timers));
    // Each step continues from the one before. The dash ends after 0.2 s, yet dashing again waits
    // until the cooldown passes 0, at 2.3 - 2.31 = -0.01.
    const Step steps[] = {
        {0.1f, {true, 0.1f, 2.4f}, false},
        {0.1f, {false, 0.0f, 2.3f}, false},
        {2.31f, {false, 0.0f, -0.01f}, true},
    };
    for (const Step& step : steps) {
        timers = PlayerMotionMath::TickDashTimers(timers, step.dt);
        EXPECT_EQ(timers.Dashing, step.after.Dashing);
        EXPECT_NEAR(timers.Cooldown, step.after.Cooldown, 1e-5f);
        EXPECT_EQ(PlayerMotionMath::CanDash(timers), step.canDash);
    }
    struct Fraction {
        float cooldown, dashCooldown, fraction;
    };
    const Fraction fractions[] = {{2.5f, 2.5f, 1.0f}, {1.25f, 2.5f, 0.5f}, {-0.01f, 2.5f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    for (const Fraction& f : fractions) {
        EXPECT_FLOAT_EQ(PlayerMotionMath::DashCooldownFraction(f.cooldown, f.dashCooldown), f.fraction);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
