/*
 * Computes one damping step for a parameter and the split of weight between neighbouring clips.
 * Neither function keeps state: the caller owns the spring's velocity and passes it back on each
 * step.
 */
#include "platform/anim/AnimatorMath.h"

#include <cmath>

namespace Platform::Anim {

float AnimatorMath::DampTowards(float current, float target, float& velocity, float dampTime, float deltaTime) {
    if (!std::isfinite(target)) {
        return current;
    }
    if (dampTime <= 0.0f) {
        velocity = 0.0f;
        return target;
    }
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The closed form of a critically damped spring, approximated as in most
    // game engines' smooth-damp helpers.
    const float omega = 2.0f / dampTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // From 0 to 1 at rest, with damp time 0.2 and a step of 1/60, omega is 10, decay about 0.847
    // and the result about 0.012.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // Clearing the velocity keeps the next step from pushing past the target.
        velocity = 0.0f;
    }
    return result;
}

std::vector<float> AnimatorMath::BlendWeights(const std::vector<float>& thresholds, float value) {
    std::vector<float> weights(thresholds.size(), 0.0f);
    if (thresholds.empty()) {
        return weights;
    }
    // A NaN value fails every comparison, so it is caught here and plays the first clip.
    if (!std::isfinite(value) || value <= thresholds.front()) {
        weights.front() = 1.0f;
        return weights;
    }
    if (value >= thresholds.back()) {
        weights.back() = 1.0f;
        return weights;
    }
    for (size_t i = 0; i + 1 < thresholds.size(); ++i) {
        const float low = thresholds[i];
        const float high = thresholds[i + 1];
        if (value >= low && value <= high) {
            // For thresholds 0 and 0.5, a value of 0.25 gives t = 0.5 and equal shares.
            const float t = high > low ? (value - low) / (high - low) : 1.0f;
            weights[i] = 1.0f - t;
            weights[i + 1] = t;
            return weights;
        }
    }
    weights.back() = 1.0f;  // thresholds that do not rise
    return weights;
}

}  // namespace Platform::Anim
