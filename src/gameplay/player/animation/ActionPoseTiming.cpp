/*
 * Maps seconds since an action began to pose times, swing and bounce amounts, blend weights, steps
 * and leans. The functions keep no state, so the same time gives the same pose in whatever order
 * frames arrive. The curves are built from pieces that meet at equal values; changing a constant
 * on one side of a boundary means changing its neighbour, or the pose jumps there.
 */
#include "gameplay/player/animation/ActionPoseTiming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Mathf;

float ActionPoseTiming::Smooth(float u) {
    // The curves below rely on this clamp to stay flat outside their piece.
    const float c = Mathf::Clamp01(u);
    return c * c * (3.0f - 2.0f * c);
}

float ActionPoseTiming::ChopDuration(bool aimedAtBoard, bool finalSwing) {
    // A free chop ignores finalSwing.
    if (!aimedAtBoard) {
        return FreeChopDuration;
    }
    return finalSwing ? AimedFinalSwingDuration : AimedChopDuration;
}

float ActionPoseTiming::ChopPoseTime(float elapsed) {
    if (elapsed < 0.1f) {
        return 0.1f * Smooth(elapsed / 0.1f);
    }
    if (elapsed < 0.26f) {
        // Squaring makes the strike accelerate: at 0.18 s u is 0.5, so the pose has reached only
        // 0.14.
        const float u = (elapsed - 0.1f) / 0.16f;
        return 0.1f + 0.16f * std::min(u * u, 1.0f);
    }
    return 0.26f + 0.19f * Smooth((elapsed - 0.26f) / 0.19f);
}

Platform::Engine::Vector3 ActionPoseTiming::FreeChopAimDir(const Vector3& keyDir) {
    // Only a raised arm is scaled, so y 0.5 becomes 0.18 while y -0.62 stays. The result is not
    // normalized.
    return {keyDir.x - 0.15f, keyDir.y > 0.0f ? keyDir.y * 0.36f : keyDir.y, keyDir.z + 0.25f};
}

float ActionPoseTiming::FreeChopKnifePitchDeg(const Vector3& keyDir) {
    return -35.0f * std::max(keyDir.y, 0.0f);
}

// Starts and ends at 0.18, so chops in a row join without a jump. In between it rises to 1.08,
// holds, drops to 0 at 0.26 s, rests, and rebounds to 0.26 before settling.
float ActionPoseTiming::SwingAmount(float t) {
    t = Mathf::Clamp(t, 0.0f, AimedChopPoseEnd);
    if (t < 0.14f) {
        return 0.18f + 0.9f * Smooth(t / 0.14f);
    }
    if (t < 0.18f) {
        return 1.08f;
    }
    if (t < 0.26f) {
        // The cube keeps the knife high and then drops it fast: halfway, at 0.22 s, it is still at
        // 0.945.
        const float v = (t - 0.18f) / 0.08f;
        return 1.08f * (1.0f - v * v * v);
    }
    if (t < 0.285f) {
        return 0.0f;
    }
    if (t < 0.35f) {
        return 0.26f * std::sin(((t - 0.285f) / 0.065f) * Mathf::PI / 2.0f);
    }
    return 0.26f - 0.08f * Smooth((t - 0.35f) / 0.1f);
}

float ActionPoseTiming::ImpactBounce(float t) {
    // Counts from 0.26 s, the moment the swing reaches 0. The half sine lasts 0.14 s and is
    // damped, giving about 0.70 at its middle.
    const float s = Mathf::Clamp(t, 0.0f, AimedChopPoseEnd) - 0.26f;
    if (s <= 0.0f || s >= 0.14f) {
        return 0.0f;
    }
    return std::sin(Mathf::PI * s / 0.14f) * std::exp(-5.0f * s);
}

float ActionPoseTiming::ChopWeight(float t, float entryWeight, bool finalSwing) {
    t = Mathf::Clamp(t, 0.0f, AimedChopPoseEnd);
    float weight = entryWeight + (1.0f - entryWeight) * Smooth(t / 0.1f);
    if (finalSwing) {
        // The fade runs from 0.3 to 0.45 s and so ends together with AimedFinalSwingDuration.
        weight *= 1.0f - Smooth((t - 0.3f) / 0.15f);
    }
    return weight;
}

float ActionPoseTiming::ReachStep(float horizontalDistance, float verticalDistance, float armLength) {
    // Uses about 98% of the arm, so it need not stretch fully: an arm of 0.5 reaches 0.49 at equal
    // height. A height difference beyond that leaves 0, and the whole horizontal distance has to
    // be stepped.
    const float available =
        std::sqrt(std::max(0.96f * armLength * armLength - verticalDistance * verticalDistance, 0.0f));
    return Mathf::Clamp(horizontalDistance - available, 0.0f, MaxReachStep);
}

ActionPoseTiming::Lean ActionPoseTiming::SampleLeanKeys(std::span<const float> times,
                                                        std::span<const float> pitch,
                                                        std::span<const float> yOff, float t) {
    if (times.empty() || times.size() != pitch.size() || times.size() != yOff.size()) {
        return {};
    }
    const size_t last = times.size() - 1;
    if (t <= times[0]) {
        return {pitch[0], 0.0f, yOff[0]};
    }
    if (t >= times[last]) {
        return {pitch[last], 0.0f, yOff[last]};
    }
    // Times must ascend. For the chop table at 0.05 s, i is 1 and f is 0.5, so the pitch lies
    // halfway from 6 to -14, at -4.
    size_t i = 1;
    while (i < last && times[i] < t) {
        ++i;
    }
    const float span = times[i] - times[i - 1];
    const float f = std::fabs(span) <= 1e-6f ? 1.0f : Mathf::Clamp01((t - times[i - 1]) / span);
    return {pitch[i - 1] + (pitch[i] - pitch[i - 1]) * f, 0.0f, yOff[i - 1] + (yOff[i] - yOff[i - 1]) * f};
}

ActionPoseTiming::Lean ActionPoseTiming::FallbackChopLean(float t) {
    return SampleLeanKeys(FallbackChopTimes, FallbackChopPitch, FallbackChopYOff,
                          Mathf::Clamp(t, 0.0f, FallbackChopDuration));
}

ActionPoseTiming::Lean ActionPoseTiming::FallbackWashLean(float t) {
    // Over one loop a runs from 0 to pi, so pitch and height swing once and yaw twice, and the end
    // meets the start.
    const float a = Mathf::PI * t / FallbackWashLoop;
    return {14.0f + 6.0f * std::sin(2.0f * a), 5.0f * std::sin(4.0f * a), 0.015f * std::sin(2.0f * a)};
}

}  // namespace Hobnook::Gameplay::Player
