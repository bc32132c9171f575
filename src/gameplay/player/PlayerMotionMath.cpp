/*
 * Computes a character's next velocity and dash timers from values passed in, keeping no state, so
 * the caller stores each result and feeds it back on the next step.
 */
#include "gameplay/player/PlayerMotionMath.h"

#include <algorithm>
#include <cmath>

namespace Hobnook::Gameplay::Player {

// Compares squared lengths: the threshold 1e-4 means an axis length of 0.01.
bool PlayerMotionMath::HasMoveInput(const Vector2& axis) {
    return axis.x * axis.x + axis.y * axis.y > MinInputSqr;
}

PlayerMotionMath::Vector3 PlayerMotionMath::SmoothTowardInput(const Vector3& velocity, const Vector2& axis,
                                                              float moveSpeed, float multiplier, float acceleration,
                                                              float dt) {
    const Vector3 target = Vector3(axis.x, 0.0f, axis.y) * (moveSpeed * multiplier);
    // With acceleration 15 and dt 1/60, t is 1 - e^-0.25, about 0.22 of the gap. Two half steps
    // cover as much as one full step, so the frame rate hardly matters.
    const float t = std::clamp(1.0f - std::exp(-acceleration * dt), 0.0f, 1.0f);
    return velocity + (target - velocity) * t;
}

PlayerMotionMath::Vector3 PlayerMotionMath::DampWithoutInput(const Vector3& velocity, float stopDampening,
                                                             int physicsTicksPerSecond, float dt) {
    // The exponent is the number of physics ticks in dt: 60 x 1/30 = 2 damps twice.
    const Vector3 damped =
        velocity * std::pow(stopDampening, static_cast<float>(physicsTicksPerSecond) * dt);
    return damped.SqrMagnitude() < StopSqr ? Vector3::Zero() : damped;
}

float PlayerMotionMath::StepVertical(float verticalVelocity, bool grounded, float gravity, float dt) {
    // Upward velocity is left to gravity, so a character can leave the ground.
    if (grounded && verticalVelocity < 0.0f) {
        return GroundedStickVelocity;
    }
    return verticalVelocity - gravity * dt;
}

PlayerMotionMath::DashTimers PlayerMotionMath::TickDashTimers(DashTimers timers, float dt) {
    if (timers.Cooldown > 0.0f) {
        timers.Cooldown -= dt;
    }
    if (timers.Dashing) {
        timers.DashTimer -= dt;
        if (timers.DashTimer <= 0.0f) {
            timers.Dashing = false;
        }
    }
    return timers;
}

bool PlayerMotionMath::CanDash(const DashTimers& timers) {
    return !timers.Dashing && timers.Cooldown <= 0.0f;
}

PlayerMotionMath::DashTimers PlayerMotionMath::StartDash(float dashDuration, float dashCooldown) {
    return DashTimers{true, dashDuration, dashCooldown};
}

float PlayerMotionMath::DashCooldownFraction(float cooldownTimer, float dashCooldown) {
    // Written as a negation so that NaN also gives 0.
    if (!(dashCooldown > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(cooldownTimer / dashCooldown, 0.0f, 1.0f);
}

}  // namespace Hobnook::Gameplay::Player
