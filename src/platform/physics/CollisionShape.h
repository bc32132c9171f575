#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Physics {

using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;

// A collider's shape in world space, as the solver and the queries see it.
// A sphere is a capsule whose two segment ends coincide.
struct CollisionShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    // Box: the centre, the rotation of its local axes and its half sizes along them.
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
    // Capsule: the segment between the centres of its end caps, and the radius.
    Vector3 pointA;
    Vector3 pointB;
    float radius = 0.0f;

    static CollisionShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static CollisionShape Sphere(const Vector3& center, float radius);
    static CollisionShape Capsule(const Vector3& pointA, const Vector3& pointB, float radius);

    // The same shape moved by offset.
    CollisionShape Translated(const Vector3& offset) const;
    // The smallest half size of the shape, used to cut motion into steps it cannot skip over.
    float SmallestHalfSize() const;
};

}  // namespace Platform::Physics
