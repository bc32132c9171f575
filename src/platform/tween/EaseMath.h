#pragma once

#include "platform/tween/Ease.h"

namespace Platform::Tween {

// The easing curves as pure functions of progress t in 0..1. Every curve maps
// 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
class EaseMath {
public:
    static constexpr float BackOvershoot = 1.70158f;

    // t is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);

    // A punch: the offset (as a fraction of the strength) at progress t of a
    // shake that starts at full strength and dies out to rest at t = 1.
    // vibrato is the number of swings; elasticity (0..1) how far each swing
    // goes back past the rest point.
    static float Punch(float t, int vibrato, float elasticity);
};

}  // namespace Platform::Tween
