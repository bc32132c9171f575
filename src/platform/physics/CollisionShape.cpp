/*
 * Builds the boxes and capsules that collision code works on, clamping negative sizes to zero, and
 * offers moved copies and a smallest half size.
 */
#include "platform/physics/CollisionShape.h"

#include <algorithm>

namespace Platform::Physics {

CollisionShape CollisionShape::Box(const Vector3& center, const Quaternion& rotation,
                                   const Vector3& halfExtents) {
    CollisionShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.rotation = rotation;
    // Each axis is clamped by itself: (-1, 2, 3) becomes (0, 2, 3).
    shape.halfExtents = {std::max(halfExtents.x, 0.0f), std::max(halfExtents.y, 0.0f),
                         std::max(halfExtents.z, 0.0f)};
    return shape;
}

CollisionShape CollisionShape::Sphere(const Vector3& center, float radius) {
    return Capsule(center, center, radius);
}

CollisionShape CollisionShape::Capsule(const Vector3& pointA, const Vector3& pointB, float radius) {
    CollisionShape shape;
    shape.kind = Kind::Capsule;
    shape.pointA = pointA;
    shape.pointB = pointB;
    // The midpoint, so center is meaningful for both kinds: ends at y 0 and 2 give 1.
    shape.center = (pointA + pointB) * 0.5f;
    shape.radius = std::max(radius, 0.0f);
    return shape;
}

CollisionShape CollisionShape::Translated(const Vector3& offset) const {
    CollisionShape moved = *this;
    // Moves the fields of both kinds, which spares a branch on kind.
    moved.center += offset;
    moved.pointA += offset;
    moved.pointB += offset;
    return moved;
}

float CollisionShape::SmallestHalfSize() const {
    // Along its segment a capsule reaches at least as far as its radius, so the radius is the
    // minimum.
    if (kind == Kind::Capsule) {
        return radius;
    }
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

}  // namespace Platform::Physics
