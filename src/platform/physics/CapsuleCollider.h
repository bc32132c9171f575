#pragma once

#include "platform/physics/Collider.h"

namespace Platform::Physics {

// A capsule around center (local space) whose full height, end caps
// included, runs along one local axis (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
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
    float Height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    int Direction() const { return _direction; }
    void SetDirection(int axis) {
        _direction = axis >= 0 && axis <= 2 ? axis : 1;
        ShapeChanged();
    }

    CollisionShape WorldShape() const override;

    // The world capsule of a transform-attached capsule with these settings.
    static CollisionShape ShapeOf(const Platform::Engine::Transform& transform, const Vector3& absoluteScale,
                                  const Vector3& center, float radius, float height, int direction);

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Platform::Physics
