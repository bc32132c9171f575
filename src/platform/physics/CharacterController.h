#pragma once

#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/physics/Collider.h"

namespace Platform::Physics {

class PhysicsWorld;

enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4
};

// A collider the character touched during a Move.
struct ControllerColliderHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // from the touched collider towards the character
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

// An upright capsule moved by Move: it slides along what it touches instead
// of entering it, knows whether it stands on something, and reports each
// collider it touched. Dynamic bodies are obstacles; the capsule pushes
// nothing. It is also a collider for other bodies and for queries.
class CharacterController : public Collider {
public:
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
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }
    // Kept for callers that tune them; the capsule does not climb steps.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    // Moves by motion, resolving collisions on the way. A disabled or inactive
    // controller does not move and reports nothing.
    unsigned Move(const Vector3& motion);

    // Whether the last Move ended touching something below.
    bool IsGrounded() const { return (_flags & CollisionBelow) != 0; }
    unsigned LastCollisionFlags() const { return _flags; }
    // The last Move's displacement over the frame's delta time.
    Vector3 Velocity() const { return _velocity; }
    const std::vector<ControllerColliderHit>& LastHits() const { return _hits; }

    // Raised once per collider touched, after each Move.
    Platform::Engine::EngineEvent<const ControllerColliderHit&> ColliderHit;

    CollisionShape WorldShape() const override;

private:
    // A collider the capsule may run into during one Move. Only the capsule
    // moves during a Move, so the others' remembered geometry holds throughout,
    // except for what hangs below the capsule and so moves with it.
    struct Obstacle {
        Collider* collider = nullptr;
        bool movesWithMe = false;
        const WorldGeometry* geometry = nullptr;  // null when it moves with the capsule
    };
    // Every collider it may run into, or (with a region and a world) only those
    // whose bounds may touch the region and those that move with it, in the
    // same order: the others cannot touch a capsule that stays inside the region.
    std::vector<Obstacle> ObstaclesFor(const PhysicsWorld* world,
                                       const Platform::Engine::Bounds* region) const;
    // Where the capsule may go during a Move by motion: its bounds at the start
    // and at the end, with a margin for being pushed aside on the way.
    Platform::Engine::Bounds MoveRegion(const Vector3& motion) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _center;
    float _skinWidth = 0.08f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    unsigned _flags = CollisionNone;
    Vector3 _velocity;
    std::vector<ControllerColliderHit> _hits;
};

}  // namespace Platform::Physics
