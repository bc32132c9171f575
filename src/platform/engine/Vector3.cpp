/*
 * Computes the 3D vector operations that need a square root, Mathf or the standard minimum and
 * maximum. ProjectOnPlane builds on Project, and SignedAngle on Angle.
 */
#include "platform/engine/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    if (length < 1e-5f) {
        return Zero();
    }
    return *this / length;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    // A t outside 0..1 runs past the ends: from 0 to 10 with t = 1.5 gives 15.
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float lengthSquared = onNormal.SqrMagnitude();
    if (lengthSquared < Mathf::FloatEpsilon) {
        return Zero();
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 = 1.5, times onNormal (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / lengthSquared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // With a near-zero normal Project returns zero, so the vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // Right to Up gives 90 about Forward and -90 about Back; a cross product perpendicular to axis
    // keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) && Mathf::Approximately(a.z, b.z);
}

}  // namespace Platform::Engine
