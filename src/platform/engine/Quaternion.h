#pragma once

#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// A rotation as a unit quaternion (x, y, z, w).
//
// Conventions, which every caller relies on:
// - Axes: X right, Y up, Z forward. A positive angle about Y turns forward
//   towards right.
// - A * B applies B first, then A: "A followed by B" is A * B, with B turning
//   in A's own frame.
// - Euler (x, y, z) in degrees is Ry(y) * Rx(x) * Rz(z): z about Z first, then
//   x about X, then y about Y. EulerAngles() gives each angle in 0..360.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Turns by angleDegrees about axis (normalised here; identity for a zero axis).
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees);
    // The rotation whose forward axis is forward and whose up axis is as close
    // to up as possible. Identity for a zero forward; when forward and up are
    // parallel, the shortest arc from Z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest-arc rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b);
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // True when both describe the same rotation within float tolerance (q and -q are equal).
    static bool Approximately(const Quaternion& a, const Quaternion& b);

    Quaternion Normalized() const;
    // Each angle in 0..360, so that Euler(EulerAngles()) gives this rotation back.
    Vector3 EulerAngles() const;

    Quaternion operator*(const Quaternion& rhs) const;
    Vector3 operator*(const Vector3& point) const;
    constexpr bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace Platform::Engine
