#pragma once

namespace Platform::Engine {

// Scalar helpers shared by the vector types and by game code. Angles are in
// degrees unless a name says radians.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest step of a float around 1.
    static constexpr float FloatEpsilon = 1.1920928955078125e-7f;

    // True when a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * float epsilon):
    // relative for large values, absolute near zero.
    static bool Approximately(float a, float b);

    // Rounds to the nearest whole number; an exact half goes to the even neighbour
    // (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0, -1.5 -> -2).
    static float RoundHalfToEven(float value);
    static double RoundHalfToEven(double value);
    static int RoundToInt(float value);  // half to even, saturated to the int range

    static int FloorToInt(float value);
    static int CeilToInt(float value);

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);  // clamped to 0..1; 0 when a == b
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Wraps value into [0, length).
    static float Repeat(float value, float length);
    // The shortest signed difference between two angles, in -180..180.
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);

    static float Sign(float value);  // 1 for zero and positive values, -1 otherwise
};

}  // namespace Platform::Engine
