#pragma once

#include <optional>

#include "platform/engine/Bounds.h"
#include "platform/physics/CollisionShape.h"

namespace Platform::Physics {

using Platform::Engine::Bounds;

// How far shape A sits inside shape B, and which way A must move to get out.
struct Penetration {
    Vector3 normal;  // unit, from B towards A
    float depth = 0.0f;
    Vector3 point;  // a point of the contact, on B's surface
};

// Where a moving shape first touches a collider.
struct CastHit {
    float distance = 0.0f;  // along the cast direction
    Vector3 point;          // on the collider's surface
    Vector3 normal;         // the collider's outward surface normal there
};

// Pure geometry of boxes, spheres and capsules: distances, overlaps and casts.
// Casts skip shapes they start inside, as the engine's queries do.
class ShapeMath {
public:
    static constexpr float CastTolerance = 1e-4f;

    static Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);
    // The point of the shape nearest to point; point itself when inside.
    static Vector3 ClosestPoint(const CollisionShape& shape, const Vector3& point);
    // Negative inside the shape.
    static float SignedDistance(const CollisionShape& shape, const Vector3& point);
    // The outward normal of the surface nearest to point.
    static Vector3 SurfaceNormal(const CollisionShape& shape, const Vector3& point);
    static Bounds WorldBounds(const CollisionShape& shape);

    // None when the shapes do not overlap.
    static std::optional<Penetration> Penetrate(const CollisionShape& a, const CollisionShape& b);

    // A sphere of radius moved from origin along direction (unit) for at most maxDistance;
    // radius 0 is a ray.
    static std::optional<CastHit> SphereCast(const CollisionShape& target, const Vector3& origin,
                                             const Vector3& direction, float radius, float maxDistance);
    // Any shape moved along direction (unit) for at most maxDistance.
    static std::optional<CastHit> ShapeCast(const CollisionShape& moving, const CollisionShape& target,
                                            const Vector3& direction, float maxDistance);

private:
    static std::optional<Penetration> CapsuleCapsule(const CollisionShape& a, const CollisionShape& b);
    static std::optional<Penetration> CapsuleBox(const CollisionShape& capsule, const CollisionShape& box);
    static std::optional<Penetration> BoxBox(const CollisionShape& a, const CollisionShape& b);
};

}  // namespace Platform::Physics
