/*
 * Computes a world-space sphere afresh on each call; radius 0.5 under absolute scale (1, 3, 2)
 * becomes 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace Platform::Physics {

CollisionShape SphereCollider::WorldShape() const {
    const Vector3 scale = AbsoluteScale();
    const float radius = _radius * std::max({scale.x, scale.y, scale.z});
    return CollisionShape::Sphere(GetTransform().TransformPoint(_center), radius);
}

}  // namespace Platform::Physics
