#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/ColliderBroadPhase.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/Rigidbody.h"

namespace Platform::Engine {
class Runtime;
class Transform;
}  // namespace Platform::Engine

namespace Platform::Physics {

class CharacterController;
class Collider;

enum class TriggerQuery { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Platform::Engine::Transform* HitTransform() const;
    Rigidbody* HitRigidbody() const;
};

// The simulation: steps every dynamic and kinematic body of the current
// runtime once per fixed step, and answers the ray, sphere and box queries.
// Small and deterministic: bodies are handled in engine order; fast bodies
// move in sub-steps so that they cannot pass through a thin counter; contacts
// push bodies out and take away the approaching speed (no bounce) with some
// friction, but apply no torque.
// One world is current at a time (Current()), like the runtime.
class PhysicsWorld {
public:
    static constexpr float MaxDistance = std::numeric_limits<float>::infinity();
    static constexpr float Friction = 0.6f;
    static constexpr int MaxSubsteps = 16;

    // A world stepped by hand with Simulate.
    PhysicsWorld();
    // A world the runtime steps after each fixed step's FixedUpdate calls.
    explicit PhysicsWorld(Platform::Engine::Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    LayerTable& Layers() { return _layers; }
    const LayerTable& Layers() const { return _layers; }
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity) { _gravity = gravity; }
    int StepCount() const { return _stepCount; }

    // Advances every body by seconds.
    void Simulate(float seconds);

    // The nearest hit along a ray; colliders the ray starts inside are not hit.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = MaxDistance, LayerMask mask = AllLayers,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;
    // Every hit along a ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = MaxDistance, LayerMask mask = AllLayers,
                                       TriggerQuery triggers = TriggerQuery::Collide) const;
    // The nearest collider a moving sphere touches; those it starts in are skipped.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = MaxDistance, LayerMask mask = AllLayers,
                                         TriggerQuery triggers = TriggerQuery::Collide) const;
    // The same for an unrotated box of these half extents.
    std::optional<RaycastHit> BoxCast(const Vector3& center, const Vector3& halfExtents,
                                      const Vector3& direction, float maxDistance = MaxDistance,
                                      LayerMask mask = AllLayers,
                                      TriggerQuery triggers = TriggerQuery::Collide) const;
    // Colliders overlapping a sphere, in engine order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = AllLayers,
                                         TriggerQuery triggers = TriggerQuery::Collide) const;

    // Whether two colliders may push each other (layers, triggers, bodies).
    bool CanCollide(const Collider& first, const Collider& second) const;

    // The colliders that take part now, in engine order.
    static std::vector<Collider*> ActiveColliders();
    // Every collider alive, taking part or not, whose bounds may touch region
    // (on x and z), and every one on below or under it when given; in engine
    // order. Valid until the next call: for loops that call nothing that
    // could add, destroy or move a collider.
    // On by default. Off, every query and move looks at every collider, as a
    // reference the broad phase's answers are compared with.
    void SetBroadPhaseEnabled(bool enabled) { _broadPhaseEnabled = enabled; }
    bool BroadPhaseEnabled() const { return _broadPhaseEnabled; }
    const std::vector<Collider*>& CollidersNear(const Platform::Engine::Bounds& region,
                                                const Platform::Engine::Transform* below = nullptr) const;

private:
    struct ContactRecord {
        Rigidbody* body;
        Collision collision;
    };

    void MoveKinematic(Rigidbody& body, float seconds);
    void StepDynamic(Rigidbody& body, float seconds, const std::vector<Collider*>& colliders,
                     std::vector<ContactRecord>& contacts);
    void ResolveContacts(Rigidbody& body, const std::vector<Collider*>& colliders,
                         std::vector<ContactRecord>& contacts);
    static void RaiseContactEvents(const std::vector<Rigidbody*>& bodies,
                                   const std::vector<ContactRecord>& contacts);
    bool Accepts(const Collider& collider, LayerMask mask, TriggerQuery triggers) const;

    LayerTable _layers;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    int _stepCount = 0;
    Platform::Engine::Runtime* _runtime = nullptr;
    std::uint64_t _hookId = 0;
    PhysicsWorld* _previous = nullptr;
    mutable ColliderBroadPhase _broadPhase;
    bool _broadPhaseEnabled = true;
};

}  // namespace Platform::Physics
