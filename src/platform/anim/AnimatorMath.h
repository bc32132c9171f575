#pragma once

#include <vector>

namespace Platform::Anim {

// The pure sums behind the animator: damped parameters and blend weights.
class AnimatorMath {
public:
    // One step of a critically damped spring from current towards target that
    // would settle in about dampTime seconds; velocity carries over between
    // steps. A damp time of 0 or less, or a step of 0 or less, jumps or holds.
    static float DampTowards(float current, float target, float& velocity, float dampTime, float deltaTime);

    // Weights of the clips of a one-dimensional blend at a parameter value:
    // the two clips whose thresholds enclose the value share it linearly, a
    // value beyond either end gives that end's clip all of it. Thresholds must
    // rise; an empty list gives no weights.
    static std::vector<float> BlendWeights(const std::vector<float>& thresholds, float value);
};

}  // namespace Platform::Anim
