#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/physics/CollisionShape.h"

namespace Platform::Physics {

class Rigidbody;

// The base of every shape that takes part in collisions and queries. A
// collider belongs to the nearest rigid body on its object or its parents;
// without one it is static.
class Collider : public Platform::Engine::Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    // Active in the hierarchy and enabled: only such colliders collide or are hit.
    bool Participates() const { return IsActiveAndEnabled(); }
    // The nearest body on the object or above it; remembered until a component
    // is added or destroyed or an object changes parent.
    Rigidbody* AttachedRigidbody() const;

    virtual CollisionShape WorldShape() const = 0;
    Platform::Engine::Bounds WorldBounds() const;

    // The world shape and its bounds, worked out again only after the object
    // (or one above it) moved or the collider's own shape settings changed.
    struct WorldGeometry {
        CollisionShape shape;
        Platform::Engine::Bounds bounds;
    };
    const WorldGeometry& Geometry() const;
    // The point of the collider nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Moves on whenever any collider's own shape settings change, in any
    // thread: caches of many colliders' geometry compare it.
    static std::uint64_t ShapeRevision();
    // Adds the colliders whose shape settings changed after revision `after`
    // (with repeats); false when more changed than are remembered, or one
    // cannot be read back. The pointers may name colliders destroyed since:
    // compare them, never follow them.
    static bool ShapeChangedSince(std::uint64_t after, std::vector<const Collider*>& changed);

protected:
    // The magnitude of the object's world scale on each axis.
    Vector3 AbsoluteScale() const;
    // Every setter of a shape setting calls this.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    mutable Rigidbody* _attachedBody = nullptr;
    mutable std::uint64_t _attachedBodyVersion = 0;  // Runtime::HierarchyVersion when found; 0: never
    mutable WorldGeometry _geometry;
    mutable std::uint64_t _geometryStamp = 0;  // Transform::WorldPoseStamp when worked out; 0: never
};

}  // namespace Platform::Physics
