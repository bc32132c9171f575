#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Physics {

using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;

class Collider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// One contact of a body with another collider, as its collision events report it.
struct Collision {
    Collider* collider = nullptr;  // the other collider; null in an exit for one since destroyed
    Vector3 normal;                // from the other collider towards this body
    Vector3 point;
    Vector3 relativeVelocity;  // this body's velocity minus the other's, before the contact
};

// A body the physics world moves. Dynamic bodies fall under the world's
// gravity and are pushed out of what they touch; kinematic bodies move only
// where MovePosition / MoveRotation put them, once per physics step.
// Velocities and forces are in world space; the angular velocity in radians
// per second.
class Rigidbody : public Platform::Engine::Component {
public:
    // A body whose linear and angular speeds are both below this has come to rest.
    static constexpr float SettleSpeed = 0.05f;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect) { _detectCollisions = detect; }
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag > 0.0f ? drag : 0.0f; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag > 0.0f ? drag : 0.0f; }
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze) { _freezeRotation = freeze; }

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity) { _velocity = velocity; }
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& velocity) { _angularVelocity = velocity; }

    // Impulse and VelocityChange change the velocity at once (an impulse by
    // impulse / mass); Force and Acceleration act over the next physics step.
    // Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Where the body goes at the next physics step.
    void MovePosition(const Vector3& position) { _pendingPosition = position; }
    void MoveRotation(const Quaternion& rotation) { _pendingRotation = rotation; }
    Vector3 Position() const;

    bool IsSettled() const;

    Platform::Engine::EngineEvent<const Collision&> CollisionEntered;
    Platform::Engine::EngineEvent<const Collision&> CollisionStayed;
    Platform::Engine::EngineEvent<const Collision&> CollisionExited;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _detectCollisions = true;
    bool _freezeRotation = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    Vector3 _pendingAcceleration;  // from Force and Acceleration, used up by the next step
    std::optional<Vector3> _pendingPosition;
    std::optional<Quaternion> _pendingRotation;
    Vector3 _kinematicVelocity;  // how fast the last kinematic move went
    std::vector<Platform::Engine::Handle<Collider>> _touching;
};

}  // namespace Platform::Physics
