#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Player {

// The owner's movement arithmetic: velocity smoothing toward the input,
// damping without input, gravity and grounding, and the dash timers.
// Single precision, y up; the horizontal velocity keeps y at 0.
class PlayerMotionMath {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;

    static constexpr float MinInputSqr = 1e-4f;
    static constexpr float StopSqr = 1e-4f;
    static constexpr float GroundedStickVelocity = -2.0f;

    struct DashTimers {
        bool Dashing = false;
        float DashTimer = 0.0f;
        float Cooldown = 0.0f;
        bool operator==(const DashTimers&) const = default;
    };

    static bool HasMoveInput(const Vector2& axis);
    // Exponential smoothing toward axis x moveSpeed x multiplier.
    static Vector3 SmoothTowardInput(const Vector3& velocity, const Vector2& axis, float moveSpeed, float multiplier,
                                     float acceleration, float dt);
    // stopDampening once per physics tick; a crawl becomes a stop.
    static Vector3 DampWithoutInput(const Vector3& velocity, float stopDampening, int physicsTicksPerSecond, float dt);
    // Holds a grounded character down; else gravity.
    static float StepVertical(float verticalVelocity, bool grounded, float gravity, float dt);
    // The cooldown runs while above 0 (it may end slightly below); a dash
    // ends when its timer runs out.
    static DashTimers TickDashTimers(DashTimers timers, float dt);
    static bool CanDash(const DashTimers& timers);
    static DashTimers StartDash(float dashDuration, float dashCooldown);
    // 1 right after a dash, 0 when ready; 0 without a cooldown.
    static float DashCooldownFraction(float cooldownTimer, float dashCooldown);
};

}  // namespace Hobnook::Gameplay::Player
