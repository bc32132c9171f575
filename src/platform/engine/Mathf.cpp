/*
 * Stateless scalar functions built on one another. Both the float rounding and RoundToInt go
 * through the double RoundHalfToEven, Clamp01 limits the interpolation factors, and Repeat
 * supports DeltaAngle, which in turn supports LerpAngle.
 */
#include "platform/engine/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform::Engine {

bool Mathf::Approximately(float a, float b) {
    // The fixed floor keeps the tolerance above zero, so 0 and 0 still pass the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FloatEpsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

double Mathf::RoundHalfToEven(double value) {
    // Infinity minus its own floor is NaN, so non-finite values leave before the fraction is
    // taken.
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) {
        return floor;
    }
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    // An exact half: keep the even one of the two neighbours.
    const double result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    // Restores the sign of zero: -0.5 has floor -1, which is odd, so the result is 0 and becomes
    // -0.
    return std::copysign(result, value);
}

float Mathf::RoundHalfToEven(float value) {
    return static_cast<float>(RoundHalfToEven(static_cast<double>(value)));
}

int Mathf::RoundToInt(float value) {
    const double rounded = RoundHalfToEven(static_cast<double>(value));
    if (std::isnan(rounded)) {
        return 0;
    }
    // Compared as double, which holds INT_MAX exactly; a float would round it up to 2^31, which
    // does not fit an int.
    if (rounded >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

int Mathf::FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

int Mathf::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and comes back unchanged.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A descending range works too: 3 between 4 and 2 gives 0.5.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself once it is within reach, so a large step cannot overshoot.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Repeat(float value, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    // Floor rather than truncation makes negatives wrap upwards: -1 over 360 has floor -1, giving
    // 359. The clamp absorbs rounding error.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Folds the long way round into the short one: 10 to 350 gives 340, then -20. Exactly 180
    // stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace Platform::Engine
