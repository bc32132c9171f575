/*
 * Builds, blends and applies rotations held as quaternions, with angles in degrees at the
 * interface and radians inside. Most builders come down to an axis and half an angle, or to a set
 * of basis vectors turned into a quaternion. Since q and -q are the same rotation, the blending
 * and comparing methods deal with the sign of the dot product first. Degenerate input such as a
 * zero axis or zero length gives the identity instead of a division by zero.
 */
#include "platform/engine/Quaternion.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

namespace {

// Rotation matrix columns (right, up, forward) to a quaternion.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Named by row and column: the basis vectors are the columns, so m02 is the x of forward.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means w is above one half and safe to divide by.
    // The other branches pick the largest of x, y and z for the same reason. Half a turn about Y
    // has diagonal -1, 1, -1: the third branch gets s = 4, hence y = 1 and w = 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and is lifted to 270, while 370 becomes 10.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative angle can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    // A quaternion holds half the angle because it is applied on both sides of the vector. 90
    // degrees about Y gives (0, 0.7071, 0, 0.7071).
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // EulerAngles takes this exact product apart, so the order here and the formulas there must
    // change together.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    // The order of the cross product matters: up Y with forward Z gives +X, and swapping them
    // would mirror the basis. The result is zero when up is parallel to forward, which leaves no
    // roll to choose.
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), f);
    }
    // f and right are perpendicular unit vectors, so this needs no normalising. It replaces the
    // caller's up, which may lean towards forward.
    const Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) {
        return Identity();
    }
    // Handled apart because here the general formula below shrinks to almost zero length and loses
    // its axis.
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // When a lies along X, the cross product with Right vanishes, so Up is used instead.
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); normalising the pair gives
    // the sine and cosine of half the angle without any trigonometry. Perpendicular directions
    // give length 1 and w = 1, so w ends as 0.7071: 90 degrees.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    // Negating b leaves its rotation unchanged but puts it on the near side of a, so the blend
    // takes the shorter way round.
    if (cosine < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float weightA = 1.0f - t;
    float weightB = t;
    // For nearly equal rotations the sine is close to zero and the division would be unstable, so
    // the plain linear weights stay. This also keeps acos away from a cosine rounded above 1. With
    // a cosine of 0.7071 and t = 0.5, both weights are about 0.541.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        weightA = std::sin((1.0f - t) * angle) / sine;
        weightB = std::sin(t * angle) / sine;
    }
    return Quaternion(a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                      a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // The same shorter-arc flip as in SlerpUnclamped. Blending in a straight line is cheaper, but
    // the turning speed is not constant over t.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Guards the division below and lands exactly on the target once Angle counts the two as
    // equal.
    if (angle == 0.0f) {
        return to;
    }
    // The allowed step as a share of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot; there is no lower bound, so a negative maxDegrees turns away from the
    // target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (lengthSquared == 0.0f) {
        return Identity();
    }
    // The conjugate over the squared length, which is a true inverse for quaternions of other
    // lengths too.
    return {-q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared, q.w / lengthSquared};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal, and the cap stops rounding above 1 from
    // making acos return NaN.
    const float cosine = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // For unit quaternions this treats rotations less than about 0.16 degrees apart as the same.
    if (cosine > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the tolerance is about half a degree of rotation.
    return std::fabs(Dot(a, b)) > 1.0f - 1e-5f;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < Mathf::FloatEpsilon) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
    // Matrix entries of Ry * Rx * Rz: m12 = -sin(x), m02 / m22 give y, m10 / m11 give z.
    const float m02 = 2.0f * (x * z + w * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sineX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float angleX = std::asin(sineX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    // Near 90 degrees of pitch the cosine of x approaches zero, and with it both arguments of each
    // atan2, so y and z could no longer be told apart.
    if (std::fabs(sineX) < 0.9999f) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, keep it all in y.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        // With z fixed at 0, m00 is cos(y) and m20 is -sin(y), which is why m20 is negated.
        angleY = std::atan2(-m20, m00);
        angleX = sineX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    }
    return {WrapDegrees(angleX * Mathf::Rad2Deg), WrapDegrees(angleY * Mathf::Rad2Deg),
            WrapDegrees(angleZ * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& r) const {
    // The order of the operands matters, and the product is not renormalised here.
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v), q being the vector part.
    const Vector3 q(x, y, z);
    // Assumes unit length. For 90 degrees about Y and v = (0, 0, 1), t is (1.414, 0, 0), v + t * w
    // is (1, 0, 1), and the last cross product adds (0, 0, -1), giving (1, 0, 0).
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace Platform::Engine
