/*
 * Computes the 2D vector operations that need a square root or Mathf.
 */
#include "platform/engine/Vector2.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    if (length < 1e-5f) {
        return Zero();
    }
    return *this / length;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    // The first test prevents overshooting; the second keeps a zero distance out of the division
    // even when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    // From (0, 0) to (3, 4) with 2 allowed, the distance is 5 and the result (1.2, 1.6).
    return current + delta / distance * maxDistance;
}

bool Vector2::Approximately(const Vector2& a, const Vector2& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y);
}

}  // namespace Platform::Engine
