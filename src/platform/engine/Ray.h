#pragma once

#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    // The direction is normalised.
    Ray(const Vector3& originValue, const Vector3& directionValue)
        : origin(originValue), direction(directionValue.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform::Engine
