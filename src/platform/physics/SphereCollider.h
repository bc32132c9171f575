#pragma once

#include "platform/physics/Collider.h"

namespace Platform::Physics {

// A sphere around center (local space); the largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    CollisionShape WorldShape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace Platform::Physics
