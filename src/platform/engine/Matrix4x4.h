#pragma once

#include <optional>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace Platform::Engine {

// A 4x4 matrix acting on column vectors: M * p, so A * B applies B first.
// Stored row by row; At(row, column).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(const Vector3& translation);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);

    float At(int row, int column) const { return m[row * 4 + column]; }
    float& At(int row, int column) { return m[row * 4 + column]; }

    Matrix4x4 operator*(const Matrix4x4& rhs) const;
    Vector4 operator*(const Vector4& v) const;

    // A point with the projective divide (w) applied.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // A point through an affine matrix (the bottom row is ignored).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // A direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    Matrix4x4 Transposed() const;
    float Determinant() const;
    // The inverse; none when the matrix is singular.
    std::optional<Matrix4x4> TryInverse() const;
    // The inverse, or the zero matrix when singular.
    Matrix4x4 Inverse() const;

    Vector3 GetPosition() const { return {m[3], m[7], m[11]}; }
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b);
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

}  // namespace Platform::Engine
