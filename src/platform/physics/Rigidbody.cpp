/*
 * Keeps the mass and motion state of a body: AddForce either changes the velocity at once or adds
 * to an acceleration total held back for the next physics step, and setting the kinematic flag,
 * even to its current value, drops that total.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Transform.h"

namespace Platform::Physics {
namespace {
constexpr float MinimumMass = 1e-7f;
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by _mass in AddForce from meeting zero; a negative or NaN mass
    // fails the comparison and takes the floor too.
    _mass = mass > MinimumMass ? mass : MinimumMass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _isKinematic = kinematic;
    _pendingAcceleration = Vector3::Zero();
    _kinematicVelocity = Vector3::Zero();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            _pendingAcceleration += force / _mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            _velocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

bool Rigidbody::IsSettled() const {
    if (_isKinematic) {
        return _kinematicVelocity.Magnitude() < SettleSpeed;
    }
    return _velocity.Magnitude() < SettleSpeed && _angularVelocity.Magnitude() < SettleSpeed;
}

}  // namespace Platform::Physics
