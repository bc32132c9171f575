#pragma once

#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// An axis-aligned box given by its centre and half-size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From a centre and a full size.
    constexpr Bounds(const Vector3& centerValue, const Vector3& size)
        : center(centerValue), extents(size * 0.5f) {}

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to take in a point or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the full size by amount on every axis.
    void Expand(float amount);

    bool Contains(const Vector3& point) const;  // faces included
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(const Vector3& point) const;

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    constexpr bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace Platform::Engine
