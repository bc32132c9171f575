#pragma once

#include <array>
#include <span>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Player {

// The timing of the chop and wash visuals: how long each runs, how the free
// chop moves through its keys, how far the knife is raised over an aimed
// chop, the impact bounce, the blend weights, and the whole-body leans of
// models that have no arm bones. Pure arithmetic; angles in degrees.
class ActionPoseTiming {
public:
    using Vector3 = Platform::Engine::Vector3;

    struct Lean {
        float pitchDeg = 0.0f;
        float yawDeg = 0.0f;
        float yOffset = 0.0f;
    };

    static constexpr float FreeChopDuration = 0.45f;
    static constexpr float AimedChopDuration = 0.55f;
    static constexpr float AimedFinalSwingDuration = 0.45f;
    static constexpr float AimedChopPoseEnd = 0.45f;
    static constexpr float FallbackChopDuration = 0.45f;
    static constexpr float FallbackWashLoop = 0.6f;
    static constexpr float MaxReachStep = 0.7f;

    // The whole-body chop of a model without arm bones.
    static constexpr std::array<float, 4> FallbackChopTimes{0.0f, 0.1f, 0.26f, 0.45f};
    static constexpr std::array<float, 4> FallbackChopPitch{6.0f, -14.0f, 22.0f, 0.0f};
    static constexpr std::array<float, 4> FallbackChopYOff{0.0f, 0.02f, -0.04f, 0.0f};

    // 3u² - 2u³ with u clamped to 0..1.
    static float Smooth(float u);

    static float ChopDuration(bool aimedAtBoard, bool finalSwing);

    // Time since the chop started onto the free chop keys: a slow wind-up,
    // a fast strike and an eased recovery that holds at 0.45.
    static float ChopPoseTime(float elapsed);
    // The free chop key direction turned into the right arm's aim: a little
    // further in and forward, and lifted less.
    static Vector3 FreeChopAimDir(const Vector3& keyDir);
    // The knife's pitch on a free chop follows how high the arm is raised.
    static float FreeChopKnifePitchDeg(const Vector3& keyDir);

    // Aimed chop, t in seconds since the chop started (clamped to 0..0.45).
    static float SwingAmount(float t);
    static float ImpactBounce(float t);
    // A chop continuing on the same board starts at full weight; a final
    // swing fades out over its last 0.15 s.
    static float ChopWeight(float t, float entryWeight, bool finalSwing);
    // How far the body must step towards the board for the arm to reach:
    // 0..0.7 from the horizontal and vertical distance to the hand target.
    static float ReachStep(float horizontalDistance, float verticalDistance, float armLength);

    // Zero when a table is missing, empty or of another length.
    static Lean SampleLeanKeys(std::span<const float> times, std::span<const float> pitch,
                               std::span<const float> yOff, float t);
    static Lean FallbackChopLean(float t);
    // t within the loop (0..0.6).
    static Lean FallbackWashLean(float t);
};

}  // namespace Hobnook::Gameplay::Player
