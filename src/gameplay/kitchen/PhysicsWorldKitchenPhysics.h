#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/kitchen/IKitchenPhysics.h"
#include "platform/engine/Component.h"

namespace Platform::Physics {
class PhysicsWorld;
}

namespace Hobnook::Gameplay::Kitchen {

class KitchenObject;

// The kitchen's physics on the engine's physics world. Every kitchen item
// the server runs gets a rigid body and a box collider of its box size on the
// "KitchenObject" layer; the item's own body record (kinematic switch,
// velocity, collision switches) is handed to that body before each physics
// step and its velocity read back after it, and every contact of a thrown
// item with the floor, a counter or any other solid goes to the item.
// Downward probes are rays against every layer except kitchen items,
// players and the map boundary, ignoring triggers; a client's local flight
// sweeps its box against every layer except players and the map boundary. On start it applies the
// kitchen's layer rule (players and items never push each other) to the
// world.
//
// The world must be stepped after each fixed step's FixedUpdate calls and
// exist before this component wakes, so that the read-back runs after it.
// In a process that runs several peers (tests) only the server's items get
// bodies, and the clients' copies of the counters are neither hit by probes
// nor reported as contacts.
class PhysicsWorldKitchenPhysics : public Platform::Engine::Component, public IKitchenPhysics {
public:
    // The world the items live in; the current world when unset.
    Platform::Physics::PhysicsWorld* world = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Vector3 Gravity() const override;
    std::optional<KitchenRayHit> RaycastDown(const Vector3& origin, float length) const override;
    std::optional<KitchenSweepHit> SweepBox(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, float distance) const override;

    // Hands the server items' body records to their rigid bodies (adding
    // the bodies first where needed); runs before each physics step.
    void SyncBodiesToWorld();
    // Reads the moved bodies' velocities back into the records; runs after
    // each physics step.
    void SyncBodiesFromWorld();

private:
    Platform::Physics::PhysicsWorld* World() const;
    void AttachBody(KitchenObject& item) const;

    std::uint64_t _readBackHook = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
