/*
 * Computes eased values from progress with closed formulas and keeps no state, so equal input
 * gives equal output. Evaluate clamps progress and picks one formula per curve; Tween calls it for
 * each value it applies unless a custom curve is set. Punch is separate: it describes an offset
 * that returns to 0 and not a path from 0 to 1.
 */
#include "platform/tween/EaseMath.h"

#include <algorithm>
#include <cmath>

namespace Platform::Tween {
namespace {

constexpr float Pi = 3.14159265358979323846f;

float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

float EaseMath::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::Default:
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            // The in-out curves join two halves that meet at 0.5. Here t = 0.25 gives 2 * 0.0625 =
            // 0.125, and t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::OutExpo:
            // The formula only reaches 1 - 2^-10 = 0.999 at t = 1, so the end is returned
            // outright.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InBack: {
            // One more than the overshoot, so that the two terms differ by exactly 1 at t = 1. The
            // result is negative until t reaches BackOvershoot / c3, about 0.63.
            const float c3 = BackOvershoot + 1.0f;
            return c3 * t * t * t - BackOvershoot * t * t;
        }
        case Ease::OutBack: {
            const float c3 = BackOvershoot + 1.0f;
            // Runs from -1 to 0, which makes this InBack turned round: at t = 0 the sum is 1 - c3
            // + BackOvershoot = 0.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            const float c2 = BackOvershoot * 1.525f;
            if (t < 0.5f) {
                // At t = 0.5 both halves give 0.5 whatever c2 is, because it cancels out; changing
                // it in one half only would still join but lose the symmetry.
                return (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) * 0.5f;
            }
            return (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) * 0.5f;
        }
        case Ease::OutElastic: {
            // At t = 1 the formula would leave 2^-10 * 0.5 on top of 1, about 1.0005, so both ends
            // are returned exactly.
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            const float c4 = (2.0f * Pi) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            const float c5 = (2.0f * Pi) / 4.5f;
            if (t < 0.5f) {
                return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f;
            }
            return (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f + 1.0f;
        }
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

float EaseMath::Punch(float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) {
        return 0.0f;
    }
    // A vibrato of zero or less counts as one swing. Each swing is half a sine wave, so 4 means
    // out, back, out, back.
    const int swings = std::max(1, vibrato);
    const float clampedElasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Each swing goes out, then back past rest by the elasticity; the whole
    // shake decays linearly so it ends at rest.
    const float phase = t * static_cast<float>(swings) * Pi;
    float wave = std::sin(phase);
    if (wave < 0.0f) {
        wave *= clampedElasticity;
    }
    return wave * (1.0f - t);
}

}  // namespace Platform::Tween
