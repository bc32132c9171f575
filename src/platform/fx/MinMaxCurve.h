#pragma once

#include "platform/fx/AnimationCurve.h"
#include "platform/fx/Gradient.h"

namespace Platform::Fx {

enum class CurveMode { Constant, TwoConstants, Curve, TwoCurves };

// A particle setting that is a constant, a random pick between two
// constants, a curve over the system's or particle's 0..1 time, or a random
// pick between two curves (curves are scaled by the multiplier).
struct MinMaxCurve {
    CurveMode mode = CurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}  // NOLINT: a plain number reads as a constant
    static MinMaxCurve Range(float min, float max);
    static MinMaxCurve FromCurve(float multiplier, AnimationCurve curve);
    static MinMaxCurve Between(float multiplier, AnimationCurve min, AnimationCurve max);

    // The value at a 0..1 time for a 0..1 random pick.
    float Evaluate(float time, float pick = 0.5f) const;
    // The largest value it can give: the constant, the upper constant, or the
    // largest of the curves at 0, 0.5 and 1.
    float MaxValue() const;
};

enum class GradientMode { Color, TwoColors, Gradient, TwoGradients };

// A particle colour: a colour, a pick between two, or gradient(s) over time.
struct MinMaxGradient {
    GradientMode mode = GradientMode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;
    Gradient gradientMin;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& value) : color(value), colorMin(value), colorMax(value) {}  // NOLINT: a colour reads as one colour
    MinMaxGradient(const Gradient& value) : mode(GradientMode::Gradient), gradient(value) {}  // NOLINT

    Color Evaluate(float time, float pick = 0.5f) const;
};

}  // namespace Platform::Fx
