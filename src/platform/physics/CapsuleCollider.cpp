/*
 * Turns a local capsule into a world segment and radius: scale along the chosen axis stretches the
 * height, and the larger scale across it widens the radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace Platform::Physics {

CollisionShape CapsuleCollider::WorldShape() const {
    return ShapeOf(GetTransform(), AbsoluteScale(), _center, _radius, _height, _direction);
}

CollisionShape CapsuleCollider::ShapeOf(const Platform::Engine::Transform& transform,
                                        const Vector3& absoluteScale, const Vector3& center, float radius,
                                        float height, int direction) {
    const float along =
        direction == 0 ? absoluteScale.x : (direction == 1 ? absoluteScale.y : absoluteScale.z);
    const float across = direction == 0   ? std::max(absoluteScale.y, absoluteScale.z)
                         : direction == 1 ? std::max(absoluteScale.x, absoluteScale.z)
                                          : std::max(absoluteScale.x, absoluteScale.y);
    const float worldRadius = radius * across;
    // Height counts both caps, so each end gives up one radius: height 2 and radius 0.5 at scale 1
    // leave 1 - 0.5 = 0.5. A capsule shorter than its diameter gets 0, which makes it a sphere
    // instead of reversing the segment.
    const float halfSegment = std::max(height * along * 0.5f - worldRadius, 0.0f);
    const Vector3 localAxis =
        direction == 0 ? Vector3::Right() : (direction == 1 ? Vector3::Up() : Vector3::Forward());
    const Vector3 axis = transform.Rotation() * localAxis;
    const Vector3 worldCenter = transform.TransformPoint(center);
    return CollisionShape::Capsule(worldCenter - axis * halfSegment, worldCenter + axis * halfSegment,
                                   worldRadius);
}

}  // namespace Platform::Physics
