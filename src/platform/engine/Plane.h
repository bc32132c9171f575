#pragma once

#include <optional>

#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// The plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    Plane() = default;
    // Through a point, facing along the normal (normalised here).
    Plane(const Vector3& normalValue, const Vector3& point);
    Plane(const Vector3& normalValue, float distanceValue);
    // Through three points, facing along Cross(b - a, c - a).
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& point) const;  // signed: positive on the normal's side
    bool GetSide(const Vector3& point) const;              // true on the normal's side
    Vector3 ClosestPointOnPlane(const Vector3& point) const;

    // The distance along the ray where it meets the plane; none when the ray is
    // parallel to the plane or the meeting point lies behind its origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace Platform::Engine
