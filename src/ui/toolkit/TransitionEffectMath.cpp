/*
 * Turns coverage, elapsed time and cover size into the numbers the dotted cover is drawn from.
 */
#include "ui/toolkit/TransitionEffectMath.h"

#include <algorithm>
#include <cmath>

namespace HN::UI {

float TransitionEffectMath::HeightForCoverage(float coverage) {
    // NaN fails both range comparisons, so it needs its own test to end up clear.
    if (std::isnan(coverage) || coverage < 0.0f) {
        return HeightClear;
    }
    if (coverage > 1.0f) {
        return HeightCovered;
    }
    // Coverage 0.5 gives 0.5 * 1.4 - 0.5 = 0.2.
    return coverage * (HeightCovered - HeightClear) + HeightClear;
}

float TransitionEffectMath::Smoothstep(float elapsed, float duration) {
    const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return t * t * (3.0f - 2.0f * t);
}

float TransitionEffectMath::AspectRatio(float width, float height, float fallback) {
    return height > 1.0f ? width / height : fallback;
}

}  // namespace HN::UI
