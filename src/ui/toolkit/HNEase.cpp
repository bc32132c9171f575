/*
 * Evaluates two elastic curves in closed form, as a power of two times a sine. The end values are
 * returned directly because the formulas only come near them: OutElastic at 1 would give about
 * 1.0005.
 */
#include "ui/toolkit/HNEase.h"

#include <cmath>
#include <numbers>

namespace HN::UI {

float HNEase::OutElastic(float x) {
    if (x <= 0.0f) {
        return 0.0f;
    }
    if (x >= 1.0f) {
        return 1.0f;
    }
    const double c4 = 2.0 * std::numbers::pi / 3.0;
    return static_cast<float>(std::pow(2.0, -10.0 * x) * std::sin((10.0 * x - 0.75) * c4) + 1.0);
}

float HNEase::InOutElastic(float x) {
    if (x <= 0.0f) {
        return 0.0f;
    }
    if (x >= 1.0f) {
        return 1.0f;
    }
    const double c5 = 2.0 * std::numbers::pi / 4.5;
    const double s = std::sin((20.0 * x - 11.125) * c5);
    // Both branches give 0.5 at x = 0.5, where s is -1.
    if (x < 0.5f) {
        return static_cast<float>(-0.5 * std::pow(2.0, 20.0 * x - 10.0) * s);
    }
    return static_cast<float>(0.5 * std::pow(2.0, -20.0 * x + 10.0) * s + 1.0);
}

}  // namespace HN::UI
