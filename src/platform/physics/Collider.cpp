/*
 * Keeps each collider's world shape and bounds until its pose stamp changes or a setter clears the
 * stored stamp. Setters also take a number from a shared counter and log it, so that caches over
 * many colliders can ask which ones changed since they last looked.
 */
#include "platform/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "platform/engine/RecentChangeLog.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace Platform::Physics {
namespace {

std::atomic<std::uint64_t> s_shapeRevision{0};

// Which collider took each recent revision.
Platform::Engine::RecentChangeLog<Collider, 1024> s_recentShapeChanges;

}  // namespace

bool Collider::ShapeChangedSince(std::uint64_t after, std::vector<const Collider*>& changed) {
    return s_recentShapeChanges.Since(after, ShapeRevision(), changed);
}

std::uint64_t Collider::ShapeRevision() {
    return s_shapeRevision.load(std::memory_order_relaxed);
}

void Collider::ShapeChanged() {
    _geometryStamp = 0;
    // fetch_add gives the old value, so adding 1 yields the revision this change alone owns, even
    // when several threads change shapes at once.
    const std::uint64_t revision = s_shapeRevision.fetch_add(1, std::memory_order_relaxed) + 1;
    s_recentShapeChanges.Record(this, revision);
}

Rigidbody* Collider::AttachedRigidbody() const {
    const std::uint64_t version = Platform::Engine::Runtime::HierarchyVersion();
    // A null result is remembered too, so static colliders do not search their parents again until
    // the hierarchy changes.
    if (_attachedBodyVersion != version) {
        _attachedBody = GetComponentInParent<Rigidbody>(true);
        _attachedBodyVersion = version;
    }
    return _attachedBody;
}

Platform::Engine::Bounds Collider::WorldBounds() const {
    return Geometry().bounds;
}

const Collider::WorldGeometry& Collider::Geometry() const {
    const std::uint64_t stamp = GetTransform().WorldPoseStamp();
    // This is the only place WorldShape runs for the cache; a shape setting changed without
    // ShapeChanged would go unnoticed until the object moved.
    if (_geometryStamp != stamp) {
        _geometry.shape = WorldShape();
        _geometry.bounds = ShapeMath::WorldBounds(_geometry.shape);
        _geometryStamp = stamp;
    }
    return _geometry;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    return ShapeMath::ClosestPoint(Geometry().shape, point);
}

Vector3 Collider::AbsoluteScale() const {
    const Vector3 scale = GetTransform().LossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

}  // namespace Platform::Physics
