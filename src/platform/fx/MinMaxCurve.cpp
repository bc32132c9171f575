/*
 * Works out particle settings and colours from a time and a random pick, with the mode choosing
 * which fields count. The factories set the mode together with the fields it reads, and both
 * Evaluate methods clamp their inputs before blending.
 */
#include "platform/fx/MinMaxCurve.h"

#include <algorithm>
#include <utility>

namespace Platform::Fx {

namespace {

// Does not clamp t; the callers have already done so.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Samples three points only, so a peak at 0.25 is not seen.
float CurveMax(const AnimationCurve& curve) {
    return std::max({curve.Evaluate(0.0f), curve.Evaluate(0.5f), curve.Evaluate(1.0f)});
}

}  // namespace

MinMaxCurve MinMaxCurve::Range(float min, float max) {
    MinMaxCurve curve;
    curve.mode = CurveMode::TwoConstants;
    curve.constantMin = min;
    curve.constantMax = max;
    // Keeps the plain constant at the upper bound, although this mode does not read it.
    curve.constant = max;
    return curve;
}

MinMaxCurve MinMaxCurve::FromCurve(float multiplier, AnimationCurve curve) {
    MinMaxCurve result;
    result.mode = CurveMode::Curve;
    result.curveMultiplier = multiplier;
    // A single curve lives in curveMax; curveMin stays empty and unread.
    result.curveMax = std::move(curve);
    return result;
}

MinMaxCurve MinMaxCurve::Between(float multiplier, AnimationCurve min, AnimationCurve max) {
    MinMaxCurve result;
    result.mode = CurveMode::TwoCurves;
    result.curveMultiplier = multiplier;
    result.curveMin = std::move(min);
    result.curveMax = std::move(max);
    return result;
}

float MinMaxCurve::Evaluate(float time, float pick) const {
    // Curve keys beyond 0..1 are therefore never reached directly.
    const float t = std::clamp(time, 0.0f, 1.0f);
    const float p = std::clamp(pick, 0.0f, 1.0f);
    switch (mode) {
        case CurveMode::Constant:
            return constant;
        case CurveMode::TwoConstants:
            // Range(0.75, 1.15) with pick 0.5 gives 0.95.
            return Lerp(constantMin, constantMax, p);
        case CurveMode::Curve:
            return curveMax.Evaluate(t) * curveMultiplier;
        case CurveMode::TwoCurves:
            return Lerp(curveMin.Evaluate(t), curveMax.Evaluate(t), p) * curveMultiplier;
    }
    // Reached only if mode holds a value outside the enum.
    return constant;
}

float MinMaxCurve::MaxValue() const {
    switch (mode) {
        case CurveMode::Constant:
            return constant;
        case CurveMode::TwoConstants:
            return std::max(constantMin, constantMax);
        case CurveMode::Curve:
            return CurveMax(curveMax) * curveMultiplier;
        case CurveMode::TwoCurves:
            // The larger curve is found first and scaled afterwards, as Evaluate scales after
            // blending.
            return std::max(CurveMax(curveMin), CurveMax(curveMax)) * curveMultiplier;
    }
    return constant;
}

Color MinMaxGradient::Evaluate(float time, float pick) const {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const float p = std::clamp(pick, 0.0f, 1.0f);
    switch (mode) {
        case GradientMode::Color:
            return color;
        case GradientMode::TwoColors:
            return Lerp(colorMin, colorMax, p);
        case GradientMode::Gradient:
            return gradient.Evaluate(t);
        case GradientMode::TwoGradients:
            // Pick 0 gives gradientMin and pick 1 gives gradient, which serves as the upper one.
            return Lerp(gradientMin.Evaluate(t), gradient.Evaluate(t), p);
    }
    return color;
}

}  // namespace Platform::Fx
