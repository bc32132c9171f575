/*
 * Builds the world box from the local center and size, using absolute scale so mirroring never
 * turns the half extents negative.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform::Physics {

CollisionShape BoxCollider::WorldShape() const {
    const auto& transform = GetTransform();
    const Vector3 half = Vector3::Scale(_size, AbsoluteScale()) * 0.5f;
    return CollisionShape::Box(transform.TransformPoint(_center), transform.Rotation(), half);
}

}  // namespace Platform::Physics
