/*
 * Answers distance, side, projection and ray queries for a plane kept as a normal and an offset.
 * They all lean on the normal being unit length, which the constructors see to; otherwise the dot
 * products would not be real distances.
 */
#include "platform/engine/Plane.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

// normal is declared before distance and so is initialised first, which the offset relies on.
// Normal (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and -3.
Plane::Plane(const Vector3& normalValue, const Vector3& point)
    : normal(normalValue.Normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& normalValue, float distanceValue)
    : normal(normalValue.Normalized()), distance(distanceValue) {}

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Plane(Vector3::Cross(b - a, c - a), a);
}

float Plane::GetDistanceToPoint(const Vector3& point) const {
    return Vector3::Dot(normal, point) + distance;
}

bool Plane::GetSide(const Vector3& point) const {
    return GetDistanceToPoint(point) > 0.0f;
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < Mathf::FloatEpsilon) {
        return std::nullopt;
    }
    // From height 5 straight down onto y = 0: -5 / -1 = 5. The result is in units of the
    // direction's length.
    const float enter = -GetDistanceToPoint(ray.origin) / facing;
    if (enter < 0.0f) {
        return std::nullopt;
    }
    return enter;
}

}  // namespace Platform::Engine
