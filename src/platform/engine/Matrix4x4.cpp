/*
 * Builds, combines, applies and inverts 4x4 float matrices held as sixteen values, row after row.
 * The affine builders start from the identity that a default-constructed matrix holds and
 * overwrite just the entries they need. Points and directions go through the same rows, differing
 * in how they treat the fourth column and w. Determinant and inverse both rest on one file-local
 * cofactor routine that works in double and narrows to float at the end. Nothing here changes its
 * operands: results come back as new values.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 result;
    // A default-constructed matrix is the identity, so the ones on the diagonal have to be cleared
    // too.
    for (float& value : result.m) {
        value = 0.0f;
    }
    return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 result;
    // The fourth column is multiplied by w, so it moves points (w = 1) and leaves directions (w =
    // 0) where they are.
    result.At(0, 3) = t.x;
    result.At(1, 3) = t.y;
    result.At(2, 3) = t.z;
    return result;
}

// Expects a unit quaternion, since the 1 - 2(...) terms on the diagonal hold only at length one.
// For 90 degrees about Y, q is about (0, 0.7071, 0, 0.7071), so yy and wy are 0.5: entry (0, 2)
// becomes 1 and (2, 2) becomes 0, which turns forward (0, 0, 1) into right (1, 0, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result.At(0, 0) = 1.0f - 2.0f * (yy + zz);
    result.At(0, 1) = 2.0f * (xy - wz);
    result.At(0, 2) = 2.0f * (xz + wy);
    result.At(1, 0) = 2.0f * (xy + wz);
    result.At(1, 1) = 1.0f - 2.0f * (xx + zz);
    result.At(1, 2) = 2.0f * (yz - wx);
    result.At(2, 0) = 2.0f * (xz - wy);
    result.At(2, 1) = 2.0f * (yz + wx);
    result.At(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 result;
    result.At(0, 0) = s.x;
    result.At(1, 1) = s.y;
    result.At(2, 2) = s.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 result = Rotate(rotation);
    // Multiplying on the right by a scale matrix just scales the columns, so this gives Rotate *
    // Scale without a full product. The loop stays within the first three columns, which keeps the
    // translation unscaled.
    for (int row = 0; row < 3; ++row) {
        result.At(row, 0) *= scale.x;
        result.At(row, 1) *= scale.y;
        result.At(row, 2) *= scale.z;
    }
    result.At(0, 3) = translation.x;
    result.At(1, 3) = translation.y;
    result.At(2, 3) = translation.z;
    return result;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& rhs) const {
    Matrix4x4 result = Zero();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Row of the left matrix times column of the right one. The sum goes into a separate
            // result, so both operands stay readable throughout, even when they are the same
            // matrix.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * rhs.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    // The index is row * 4 + column, so m[6] is row 1, column 2. A change of storage order would
    // have to be made here and in the other methods that index m directly.
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w,
            m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
            m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
            m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 result = *this * Vector4(p, 1.0f);
    // With w at zero there is no finite point to divide out, so the undivided x, y, z are
    // returned. Otherwise a product of (2, 4, 6, 2) comes back as (1, 2, 3).
    if (result.w == 0.0f) {
        return result.XYZ();
    }
    return result.XYZ() / result.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    // Takes w as 1 and skips the divide. It agrees with MultiplyPoint when the bottom row is 0, 0,
    // 0, 1, but not for a projection matrix.
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // Same as taking w as 0: the fourth column drops out. The result is not normalised, so a scale
    // in the matrix changes its length.
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
            m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Reads from this and writes to a new matrix; swapping in place with these full loops
            // would undo each swap when the mirrored entry came round.
            result.At(row, column) = At(column, row);
        }
    }
    return result;
}

namespace {

// Cofactor expansion of a 4x4 matrix, in double for stable inverses of scaled chains.
void Cofactors(const float* a, double* inv) {
    // inv receives the cofactors already transposed, so dividing by the determinant gives the
    // inverse with no further step. Casting the first factor makes the whole product run in
    // double. These first four entries leave out row 0 of a, and they are the ones the determinant
    // needs.
    inv[0] = double(a[5]) * a[10] * a[15] - double(a[5]) * a[11] * a[14] - double(a[9]) * a[6] * a[15] +
             double(a[9]) * a[7] * a[14] + double(a[13]) * a[6] * a[11] - double(a[13]) * a[7] * a[10];
    inv[4] = -double(a[4]) * a[10] * a[15] + double(a[4]) * a[11] * a[14] + double(a[8]) * a[6] * a[15] -
             double(a[8]) * a[7] * a[14] - double(a[12]) * a[6] * a[11] + double(a[12]) * a[7] * a[10];
    inv[8] = double(a[4]) * a[9] * a[15] - double(a[4]) * a[11] * a[13] - double(a[8]) * a[5] * a[15] +
             double(a[8]) * a[7] * a[13] + double(a[12]) * a[5] * a[11] - double(a[12]) * a[7] * a[9];
    inv[12] = -double(a[4]) * a[9] * a[14] + double(a[4]) * a[10] * a[13] + double(a[8]) * a[5] * a[14] -
              double(a[8]) * a[6] * a[13] - double(a[12]) * a[5] * a[10] + double(a[12]) * a[6] * a[9];
    // Column 1 of inv: cofactors of row 1 of a, so a[4] to a[7] do not appear. The signs are those
    // of the first group reversed, following the checkerboard pattern.
    inv[1] = -double(a[1]) * a[10] * a[15] + double(a[1]) * a[11] * a[14] + double(a[9]) * a[2] * a[15] -
             double(a[9]) * a[3] * a[14] - double(a[13]) * a[2] * a[11] + double(a[13]) * a[3] * a[10];
    inv[5] = double(a[0]) * a[10] * a[15] - double(a[0]) * a[11] * a[14] - double(a[8]) * a[2] * a[15] +
             double(a[8]) * a[3] * a[14] + double(a[12]) * a[2] * a[11] - double(a[12]) * a[3] * a[10];
    inv[9] = -double(a[0]) * a[9] * a[15] + double(a[0]) * a[11] * a[13] + double(a[8]) * a[1] * a[15] -
             double(a[8]) * a[3] * a[13] - double(a[12]) * a[1] * a[11] + double(a[12]) * a[3] * a[9];
    inv[13] = double(a[0]) * a[9] * a[14] - double(a[0]) * a[10] * a[13] - double(a[8]) * a[1] * a[14] +
              double(a[8]) * a[2] * a[13] + double(a[12]) * a[1] * a[10] - double(a[12]) * a[2] * a[9];
    // Column 2 of inv, built without a[8] to a[11].
    inv[2] = double(a[1]) * a[6] * a[15] - double(a[1]) * a[7] * a[14] - double(a[5]) * a[2] * a[15] +
             double(a[5]) * a[3] * a[14] + double(a[13]) * a[2] * a[7] - double(a[13]) * a[3] * a[6];
    inv[6] = -double(a[0]) * a[6] * a[15] + double(a[0]) * a[7] * a[14] + double(a[4]) * a[2] * a[15] -
             double(a[4]) * a[3] * a[14] - double(a[12]) * a[2] * a[7] + double(a[12]) * a[3] * a[6];
    inv[10] = double(a[0]) * a[5] * a[15] - double(a[0]) * a[7] * a[13] - double(a[4]) * a[1] * a[15] +
              double(a[4]) * a[3] * a[13] + double(a[12]) * a[1] * a[7] - double(a[12]) * a[3] * a[5];
    inv[14] = -double(a[0]) * a[5] * a[14] + double(a[0]) * a[6] * a[13] + double(a[4]) * a[1] * a[14] -
              double(a[4]) * a[2] * a[13] - double(a[12]) * a[1] * a[6] + double(a[12]) * a[2] * a[5];
    // Column 3 of inv, built without a[12] to a[15].
    inv[3] = -double(a[1]) * a[6] * a[11] + double(a[1]) * a[7] * a[10] + double(a[5]) * a[2] * a[11] -
             double(a[5]) * a[3] * a[10] - double(a[9]) * a[2] * a[7] + double(a[9]) * a[3] * a[6];
    inv[7] = double(a[0]) * a[6] * a[11] - double(a[0]) * a[7] * a[10] - double(a[4]) * a[2] * a[11] +
             double(a[4]) * a[3] * a[10] + double(a[8]) * a[2] * a[7] - double(a[8]) * a[3] * a[6];
    inv[11] = -double(a[0]) * a[5] * a[11] + double(a[0]) * a[7] * a[9] + double(a[4]) * a[1] * a[11] -
              double(a[4]) * a[3] * a[9] - double(a[8]) * a[1] * a[7] + double(a[8]) * a[3] * a[5];
    inv[15] = double(a[0]) * a[5] * a[10] - double(a[0]) * a[6] * a[9] - double(a[4]) * a[1] * a[10] +
              double(a[4]) * a[2] * a[9] + double(a[8]) * a[1] * a[6] - double(a[8]) * a[2] * a[5];
}

}  // namespace

float Matrix4x4::Determinant() const {
    double inv[16];
    Cofactors(m, inv);
    // Expansion along the top row. The matching cofactors sit at 0, 4, 8 and 12 because Cofactors
    // stores them transposed.
    return static_cast<float>(m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12]);
}

std::optional<Matrix4x4> Matrix4x4::TryInverse() const {
    double inv[16];
    Cofactors(m, inv);
    // Worked out again here rather than through Determinant(), which would narrow it to float, and
    // because the cofactors are needed below anyway. For a diagonal of 2, 4, 5, 1, inv[0] is 20
    // and the determinant is 40, so the first entry of the inverse is 0.5.
    const double determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute, not relative to the size of the entries: a uniform scale of 1e-8 has
    // determinant 1e-24 and still inverts, while 1e-11 gives 1e-33 and is refused. NaN fails every
    // < comparison, so it takes the isfinite test to reject it.
    if (std::fabs(determinant) < 1e-30 || !std::isfinite(determinant)) {
        return std::nullopt;
    }
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) {
        result.m[i] = static_cast<float>(inv[i] / determinant);
    }
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const std::optional<Matrix4x4> inverse = TryInverse();
    // The zero matrix sends every point to the origin, so callers that must tell a failed
    // inversion apart should use TryInverse.
    return inverse ? *inverse : Zero();
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute and applies to each entry alone, so large translations must
        // match as closely as rotation terms do.
        if (std::fabs(a.m[i] - b.m[i]) > 1e-4f) {
            return false;
        }
    }
    return true;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        // Exact comparison: rounding differences count, 0 equals -0, and a matrix holding NaN is
        // not equal even to itself.
        if (m[i] != o.m[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform::Engine
