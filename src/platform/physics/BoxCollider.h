#pragma once

#include "platform/physics/Collider.h"

namespace Platform::Physics {

// A box of size around center, both in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size) {
        _size = size;
        ShapeChanged();
    }

    CollisionShape WorldShape() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

}  // namespace Platform::Physics
