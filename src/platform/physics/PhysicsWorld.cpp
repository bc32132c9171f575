/*
 * Moves rigid bodies in fixed steps and answers ray, sphere, box and overlap questions about
 * colliders. A step places kinematic bodies first, then integrates each dynamic body in slices,
 * pushing it out of whatever it overlaps after each slice; the contacts found go into one list,
 * and events are raised from it only once all motion is done. Queries ask the broad phase for
 * candidates near a region, drop those that do not take part or fail the layer and trigger filter,
 * and leave the exact answer to ShapeMath. Worlds form a chain through a file-wide pointer, the
 * newest being current.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMath.h"

namespace Platform::Physics {
namespace {

// Head of a chain: each world keeps the one that was current before it in _previous and hands the
// place back when destroyed.
PhysicsWorld* s_current = nullptr;

// Pushing a body out of one collider can press it into a neighbour, as in a corner, so the whole
// set is gone through a second time.
constexpr int ContactPasses = 2;
constexpr float MaxDistanceOfAll = std::numeric_limits<float>::infinity();
constexpr float ContactAngularDamping = 0.9f;

// No body at all counts as not dynamic, so a bare collider and a kinematic body are both treated
// as immovable in a contact.
bool IsDynamic(const Rigidbody* body) {
    return body != nullptr && !body->IsKinematic();
}

// A kinematic body counts as standing still here: it pushes others out of its way by overlap, but
// its own speed does not enter the contact.
Vector3 BodyVelocity(const Rigidbody* body) {
    if (body == nullptr) {
        return Vector3::Zero();
    }
    return body->IsKinematic() ? Vector3::Zero() : body->Velocity();
}

// Quick rejection: does a ray (grown by radius) pass through the box at all?
bool RayMayReach(const Platform::Engine::Bounds& bounds, const Vector3& origin, const Vector3& direction,
                 float maxDistance) {
    // Slab test: along each axis the ray is between the two faces for an interval of distances,
    // and the box is reached only if the three intervals share a distance. Starting at 0 and
    // maxDistance also rejects boxes behind the origin or out of reach. With x giving 2 to 3 and y
    // giving 4 to 5, enter becomes 4 and leave 3, so the ray misses.
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    float enter = 0.0f;
    float leave = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces stays between them or outside them for its whole
        // length, and dividing by its near-zero component would give useless distances.
        if (std::fabs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        // A ray going in the negative direction meets the high face first, so the two distances
        // are put in order.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

Platform::Engine::Bounds Grown(Platform::Engine::Bounds bounds, float amount) {
    bounds.extents += Vector3{amount, amount, amount};
    return bounds;
}

// Bounds are widened a little before the quick apart test, so that rounding never skips a contact.
constexpr float BoundsSlack = 1e-3f;

// Widening one of the two boxes is enough, since the slack only has to cover the gap between them.
bool Near(const Platform::Engine::Bounds& first, const Platform::Engine::Bounds& second) {
    return Grown(first, BoundsSlack).Intersects(second);
}

// The region an overlap query may touch; everywhere for a radius it cannot trust.
Platform::Engine::Bounds AroundSphere(const Vector3& center, float radius) {
    // Written as a negation so that NaN, which fails every comparison, takes this branch along
    // with negative radii.
    if (!(radius >= 0.0f)) {
        return ColliderBroadPhase::SweptRegion(center, Vector3::Zero(), MaxDistanceOfAll, 0.0f);
    }
    return ColliderBroadPhase::SweptRegion(center, Vector3::Zero(), 0.0f, radius + BoundsSlack);
}

}  // namespace

Platform::Engine::Transform* RaycastHit::HitTransform() const {
    return collider != nullptr ? &collider->GetTransform() : nullptr;
}

// Null also for a real hit when the collider has no body, so callers must check it even after a
// successful query.
Rigidbody* RaycastHit::HitRigidbody() const {
    return collider != nullptr ? collider->AttachedRigidbody() : nullptr;
}

PhysicsWorld::PhysicsWorld() : _previous(s_current) {
    s_current = this;
}

// The delegated constructor makes this world current before the hook exists. The hook captures
// this, which is why the destructor has to take it out again. The step length is read from the
// runtime at each call, so a later change to it is picked up.
PhysicsWorld::PhysicsWorld(Platform::Engine::Runtime& runtime) : PhysicsWorld() {
    _runtime = &runtime;
    _hookId = runtime.AddFrameHook(Platform::Engine::FramePhase::PhysicsStep, "physics",
                                   [this] { Simulate(_runtime->FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The pointers are compared without looking into _runtime, so a runtime that is no longer
    // current is not touched. The hook is removed only from the current one.
    if (_runtime != nullptr && Platform::Engine::Runtime::Current() == _runtime) {
        _runtime->RemoveFrameHook(_hookId);
    }
    // A newer world may have taken over in the meantime; in that case its place must not be
    // overwritten.
    if (s_current == this) {
        s_current = _previous;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return s_current;
}

// Returns a filtered copy, so the vector itself stays the same while a step loops over it,
// whatever happens to the runtime's own list.
std::vector<Collider*> PhysicsWorld::ActiveColliders() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return {};
    }
    const std::vector<Collider*>& all = runtime->ComponentsOfType<Collider>();
    std::vector<Collider*> colliders;
    colliders.reserve(all.size());
    for (Collider* collider : all) {
        if (collider->Participates()) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

const std::vector<Collider*>& PhysicsWorld::CollidersNear(const Platform::Engine::Bounds& region,
                                                          const Platform::Engine::Transform* below) const {
    // Sync comes first so that the answer reflects colliders changed since the last call. With the
    // broad phase off the region is made boundless rather than bypassing the structure, so both
    // settings run through the same path and differ only in how many candidates come back.
    // Candidates are coarse: callers still have to check Participates and the real shapes.
    _broadPhase.Sync();
    const Platform::Engine::Bounds asked =
        _broadPhaseEnabled ? region : ColliderBroadPhase::SweptRegion({}, {}, MaxDistanceOfAll, 0.0f);
    return below != nullptr ? _broadPhase.NearOrBelow(asked, *below) : _broadPhase.Near(asked);
}

// Whether the pair overlaps is not looked at here; ResolveContacts asks this first because it is
// cheaper than comparing shapes. Either collider being a trigger rules out a push.
bool PhysicsWorld::CanCollide(const Collider& first, const Collider& second) const {
    if (&first == &second || first.IsTrigger() || second.IsTrigger()) {
        return false;
    }
    const Rigidbody* firstBody = first.AttachedRigidbody();
    const Rigidbody* secondBody = second.AttachedRigidbody();
    // Colliders of one body move together and must not push each other apart. The null check
    // matters: two colliders without any body would otherwise look as if they shared one.
    if (firstBody != nullptr && firstBody == secondBody) {
        return false;
    }
    if ((firstBody != nullptr && !firstBody->DetectCollisions()) ||
        (secondBody != nullptr && !secondBody->DetectCollisions())) {
        return false;
    }
    return _layers.LayersCollide(first.GetGameObject().Layer(), second.GetGameObject().Layer());
}

// Filters by trigger and layer only. Queries test Participates separately, because the broad phase
// also returns colliders that are switched off.
bool PhysicsWorld::Accepts(const Collider& collider, LayerMask mask, TriggerQuery triggers) const {
    if (triggers == TriggerQuery::Ignore && collider.IsTrigger()) {
        return false;
    }
    return LayerTable::MaskContains(mask, collider.GetGameObject().Layer());
}

// ---- simulation ----

void PhysicsWorld::Simulate(float seconds) {
    // The negated form turns away NaN as well as zero and negative times. MoveKinematic divides by
    // seconds and relies on this.
    if (!(seconds > 0.0f)) {
        return;
    }
    // Counted before the runtime is looked up, so a step with no current runtime still adds one.
    ++_stepCount;
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    // A copy: contact handlers may add or destroy bodies.
    std::vector<Rigidbody*> bodies;
    for (Rigidbody* body : runtime->ComponentsOfType<Rigidbody>()) {
        if (body->GetGameObject().ActiveInHierarchy()) {
            bodies.push_back(body);
        }
    }
    // Kinematic bodies go first so that dynamic ones meet them where they stand at the end of this
    // step.
    for (Rigidbody* body : bodies) {
        if (body->IsKinematic()) {
            MoveKinematic(*body, seconds);
        }
    }
    // Only dynamic bodies need the colliders: a kitchen at rest does not gather them.
    if (std::none_of(bodies.begin(), bodies.end(), IsDynamic)) {
        // RaiseContactEvents passes over kinematic bodies, so it would have nothing to do here
        // either.
        return;
    }
    const std::vector<Collider*> colliders = ActiveColliders();
    std::vector<ContactRecord> contacts;
    // Each body is moved and resolved completely before the next one starts, and resolving can
    // also shift the other dynamic body. The result therefore depends on the order of the list.
    for (Rigidbody* body : bodies) {
        if (!body->IsKinematic()) {
            StepDynamic(*body, seconds, colliders, contacts);
        }
    }
    RaiseContactEvents(bodies, contacts);
}

// Carries out the pending move and derives the velocity from the distance covered: 0.5 units in
// 0.02 s gives 25. Without a pending position it comes out as zero, so the speed lasts only for
// the step that moved the body. Position must be read before the move.
void PhysicsWorld::MoveKinematic(Rigidbody& body, float seconds) {
    auto& transform = body.GetTransform();
    const Vector3 before = transform.Position();
    if (body._pendingPosition) {
        transform.SetPosition(*body._pendingPosition);
    }
    if (body._pendingRotation) {
        transform.SetRotation(*body._pendingRotation);
    }
    body._pendingPosition.reset();
    body._pendingRotation.reset();
    body._kinematicVelocity = (transform.Position() - before) / seconds;
}

// Order matters: pending placement, then velocity from acceleration and drag, then motion with
// that new velocity, with contacts resolved after each slice. Contacts found are appended to the
// caller's list rather than reported at once.
void PhysicsWorld::StepDynamic(Rigidbody& body, float seconds, const std::vector<Collider*>& colliders,
                               std::vector<ContactRecord>& contacts) {
    auto& transform = body.GetTransform();
    if (body._pendingPosition) {
        transform.SetPosition(*body._pendingPosition);
        body._pendingPosition.reset();
    }
    if (body._pendingRotation) {
        transform.SetRotation(*body._pendingRotation);
        body._pendingRotation.reset();
    }

    // Taken and cleared together, so a push given as acceleration works for exactly one step and
    // must be given again to last.
    Vector3 acceleration = body._pendingAcceleration;
    body._pendingAcceleration = Vector3::Zero();
    if (body.UseGravity()) {
        acceleration += _gravity;
    }
    body._velocity += acceleration * seconds;
    // Dividing keeps the factor between 0 and 1 for any positive drag, where subtracting drag
    // times seconds could turn the velocity round. Drag 5 over 0.02 s gives 1 / 1.1, about 0.91.
    body._velocity *= 1.0f / (1.0f + body.Drag() * seconds);
    body._angularVelocity *= 1.0f / (1.0f + body.AngularDrag() * seconds);
    if (body.FreezeRotation()) {
        body._angularVelocity = Vector3::Zero();
    }

    // Cut the step so that no sub-step moves the body more than half its smallest size.
    float smallest = std::numeric_limits<float>::infinity();
    for (const Collider* collider : colliders) {
        if (collider->AttachedRigidbody() == &body && !collider->IsTrigger()) {
            smallest = std::min(smallest, collider->Geometry().shape.SmallestHalfSize());
        }
    }
    int substeps = 1;
    // smallest is already a half size, so a slice covers at most a quarter of the full width until
    // MaxSubsteps caps the count. A 0.3 cube at speed 25 travels 0.5 in 0.02 s; 0.5 / 0.075 is
    // 6.67, so it takes 7 slices. A body without solid colliders keeps infinity here and moves in
    // one go.
    if (std::isfinite(smallest) && smallest > 0.0f) {
        const float travel = body._velocity.Magnitude() * seconds;
        substeps = std::clamp(static_cast<int>(std::ceil(travel / (smallest * 0.5f))), 1, MaxSubsteps);
    }
    const float slice = seconds / static_cast<float>(substeps);
    for (int step = 0; step < substeps; ++step) {
        // The velocity is read afresh for each slice, because ResolveContacts may have changed it
        // after the one before.
        transform.SetPosition(transform.Position() + body._velocity * slice);
        const float spin = body._angularVelocity.Magnitude();
        // The axis below is the angular velocity divided by its length, which has no meaning when
        // the body barely turns.
        if (spin > 1e-6f) {
            // Angular velocity is in radians per second and AngleAxis is given degrees, hence the
            // factor 180 / pi. Half a turn per second over 0.02 s is 3.6 degrees.
            const Quaternion turn =
                Quaternion::AngleAxis(spin * slice * 57.29578f, body._angularVelocity / spin);
            transform.SetRotation(turn * transform.Rotation());
        }
        ResolveContacts(body, colliders, contacts);
    }
}

// Handles pairs one after another, each starting from the position and velocity the previous pair
// left. It changes the other body too when that one is dynamic.
void PhysicsWorld::ResolveContacts(Rigidbody& body, const std::vector<Collider*>& colliders,
                                   std::vector<ContactRecord>& contacts) {
    if (!body.DetectCollisions()) {
        return;
    }
    auto& transform = body.GetTransform();
    for (int pass = 0; pass < ContactPasses; ++pass) {
        for (const Collider* own : colliders) {
            if (own->AttachedRigidbody() != &body || own->IsTrigger()) {
                continue;
            }
            for (Collider* other : colliders) {
                if (!CanCollide(*own, *other)) {
                    continue;
                }
                // Fetched for each pair and not once per own collider, because the push from an
                // earlier pair has moved the body since.
                const Collider::WorldGeometry& ownGeometry = own->Geometry();
                const Collider::WorldGeometry& otherGeometry = other->Geometry();
                if (!Near(ownGeometry.bounds, otherGeometry.bounds)) {
                    continue;  // apart: no penetration to find
                }
                const std::optional<Penetration> contact =
                    ShapeMath::Penetrate(ownGeometry.shape, otherGeometry.shape);
                if (!contact) {
                    continue;
                }
                Rigidbody* otherBody = other->AttachedRigidbody();
                // Taken before the velocities change, so the contact record below reports the
                // speed of the impact and not what is left of it.
                const Vector3 relative = body._velocity - BodyVelocity(otherBody);
                // The normal points from the other collider towards this body, so a negative value
                // means they are closing in.
                const float approach = Vector3::Dot(relative, contact->normal);
                // The lighter body gives way more: 1 kg against 3 kg takes 3 / 4 of the correction
                // and leaves 1 / 4 to the other. Against anything not dynamic the body takes it
                // all.
                const float ownShare =
                    IsDynamic(otherBody) ? otherBody->Mass() / (body.Mass() + otherBody->Mass()) : 1.0f;

                transform.SetPosition(transform.Position() + contact->normal * (contact->depth * ownShare));
                if (IsDynamic(otherBody)) {
                    auto& otherTransform = otherBody->GetTransform();
                    otherTransform.SetPosition(otherTransform.Position() -
                                               contact->normal * (contact->depth * (1.0f - ownShare)));
                }
                // Bodies already moving apart keep their speed; only the overlap is corrected for
                // them.
                if (approach < 0.0f) {
                    // Take the approaching speed away (split by mass with another dynamic
                    // body), then let friction slow the sliding by up to Friction times that.
                    const Vector3 normalChange = contact->normal * (-approach);
                    // With these shares both bodies change momentum by the same amount in opposite
                    // directions, and their relative speed along the normal ends at zero.
                    body._velocity += normalChange * ownShare;
                    if (IsDynamic(otherBody)) {
                        otherBody->_velocity -= normalChange * (1.0f - ownShare);
                    }
                    // What remains of the relative velocity runs along the surface. Landing on a
                    // fixed floor at (3, -1, 0) gives approach -1 and tangent (3, 0, 0); friction
                    // may take 0.6 * 1, so x drops to 2.4 while y has become 0. The minimum keeps
                    // friction from reversing the slide.
                    const Vector3 tangent = relative - contact->normal * approach;
                    const float tangentSpeed = tangent.Magnitude();
                    if (tangentSpeed > 1e-6f) {
                        const float slowdown = std::min(tangentSpeed, Friction * -approach);
                        body._velocity -= tangent * (slowdown / tangentSpeed * ownShare);
                    }
                }
                // Applies to each contact found, closing in or not, so spin fades faster the more
                // a body touches: two contacts leave 0.81 of it.
                body._angularVelocity *= ContactAngularDamping;
                // The second pass revisits the same pairs, so recording there would list them
                // twice.
                if (pass == 0) {
                    contacts.push_back({&body, Collision{other, contact->normal, contact->point, relative}});
                }
            }
        }
    }
}

// Compares the colliders touched in this step with those remembered in _touching to sort them into
// entered, stayed and exited. Each body hears only of contacts recorded while it was itself being
// stepped.
void PhysicsWorld::RaiseContactEvents(const std::vector<Rigidbody*>& bodies,
                                      const std::vector<ContactRecord>& contacts) {
    for (Rigidbody* body : bodies) {
        if (body->IsKinematic()) {
            continue;
        }
        std::vector<Platform::Engine::Handle<Collider>> nowTouching;
        std::vector<Collision> entered;
        std::vector<Collision> stayed;
        for (const ContactRecord& record : contacts) {
            if (record.body != body) {
                continue;
            }
            const Platform::Engine::Handle<Collider> other(record.collision.collider);
            // The first record of a collider wins, so handlers see the speed from the first slice
            // that touched, before later slices reduced it.
            if (std::find(nowTouching.begin(), nowTouching.end(), other) != nowTouching.end()) {
                continue;  // reported once per step even when sub-steps touched it again
            }
            nowTouching.push_back(other);
            const bool wasTouching =
                std::find(body->_touching.begin(), body->_touching.end(), other) != body->_touching.end();
            (wasTouching ? stayed : entered).push_back(record.collision);
        }
        std::vector<Collision> exited;
        for (const auto& previous : body->_touching) {
            if (std::find(nowTouching.begin(), nowTouching.end(), previous) == nowTouching.end()) {
                // Only the collider is filled in; there is no contact any more that could supply a
                // normal, a point or a speed.
                Collision gone;
                gone.collider = previous.Get();
                exited.push_back(gone);
            }
        }
        // Stored before any handler runs, because the body may be gone afterwards and could not be
        // written to. nowTouching is emptied by the move and must not be used below.
        body->_touching = std::move(nowTouching);
        // Handlers may destroy or move things; the lists above were taken first.
        const Platform::Engine::Handle<Rigidbody> alive(body);
        // Checked again before each call, since any single handler can destroy the body and the
        // rest of its events must then be dropped.
        for (const Collision& collision : entered) {
            if (alive) {
                body->CollisionEntered.Raise(collision);
            }
        }
        for (const Collision& collision : stayed) {
            if (alive) {
                body->CollisionStayed.Raise(collision);
            }
        }
        for (const Collision& collision : exited) {
            if (alive) {
                body->CollisionExited.Raise(collision);
            }
        }
    }
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) const {
    // A ray is a sphere of radius zero, so both share one set of rules for filters, reach and
    // ties.
    return SphereCast(origin, 0.0f, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    const float length = direction.Magnitude();
    // A direction without length cannot be normalised, and the negation also catches a NaN
    // distance. Infinity passes and means no limit.
    if (length < 1e-9f || !(maxDistance >= 0.0f)) {
        return hits;
    }
    // Normalised so that distances are in world units whatever length the caller passed: (0, -2,
    // 0) with a limit of 10 reaches 10 units, not 20.
    const Vector3 unit = direction / length;
    for (Collider* collider : CollidersNear(ColliderBroadPhase::SweptRegion(origin, unit, maxDistance, BoundsSlack))) {
        if (!collider->Participates() || !Accepts(*collider, mask, triggers)) {
            continue;
        }
        const Collider::WorldGeometry& geometry = collider->Geometry();
        const CollisionShape& shape = geometry.shape;
        if (!RayMayReach(geometry.bounds, origin, unit, maxDistance)) {
            continue;
        }
        if (const std::optional<CastHit> hit =
                ShapeMath::SphereCast(shape, origin, unit, 0.0f, maxDistance)) {
            hits.push_back({collider, hit->point, hit->normal, hit->distance});
        }
    }
    // Stable, so hits at equal distance stay in engine order and the result is the same on each
    // run.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   LayerMask mask, TriggerQuery triggers) const {
    const float length = direction.Magnitude();
    if (length < 1e-9f || !(maxDistance >= 0.0f) || radius < 0.0f) {
        return std::nullopt;
    }
    const Vector3 unit = direction / length;
    std::optional<RaycastHit> nearest;
    const Platform::Engine::Bounds region =
        ColliderBroadPhase::SweptRegion(origin, unit, maxDistance, radius + BoundsSlack);
    for (Collider* collider : CollidersNear(region)) {
        if (!collider->Participates() || !Accepts(*collider, mask, triggers)) {
            continue;
        }
        const Collider::WorldGeometry& geometry = collider->Geometry();
        const CollisionShape& shape = geometry.shape;
        // The grown box has square corners and lets through some spheres that miss; it only saves
        // work, and the cast below decides.
        if (!RayMayReach(Grown(geometry.bounds, radius), origin, unit, maxDistance)) {
            continue;
        }
        const std::optional<CastHit> hit = ShapeMath::SphereCast(shape, origin, unit, radius, maxDistance);
        // Strictly nearer, so of two colliders at the same distance the earlier in engine order is
        // kept.
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = RaycastHit{collider, hit->point, hit->normal, hit->distance};
        }
    }
    return nearest;
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents,
                                                const Vector3& direction, float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) const {
    const float length = direction.Magnitude();
    // Unlike the ray and sphere casts, this one needs a finite maxDistance; infinity yields no
    // hit.
    if (length < 1e-9f || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        return std::nullopt;
    }
    const Vector3 unit = direction / length;
    const CollisionShape box = CollisionShape::Box(center, Quaternion::Identity(), halfExtents);
    // Half the box's diagonal, the farthest any of its points lies from the centre, so growing
    // bounds by it cannot lose a hit. Half extents of 0.15 give about 0.26.
    const float reach = halfExtents.Magnitude();
    std::optional<RaycastHit> nearest;
    const Platform::Engine::Bounds region =
        ColliderBroadPhase::SweptRegion(center, unit, maxDistance, reach + BoundsSlack);
    for (Collider* collider : CollidersNear(region)) {
        if (!collider->Participates() || !Accepts(*collider, mask, triggers)) {
            continue;
        }
        const Collider::WorldGeometry& geometry = collider->Geometry();
        const CollisionShape& shape = geometry.shape;
        if (!RayMayReach(Grown(geometry.bounds, reach), center, unit, maxDistance)) {
            continue;
        }
        const std::optional<CastHit> hit = ShapeMath::ShapeCast(box, shape, unit, maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = RaycastHit{collider, hit->point, hit->normal, hit->distance};
        }
    }
    return nearest;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    std::vector<Collider*> found;
    const CollisionShape sphere = CollisionShape::Sphere(center, radius);
    // The region only narrows the candidates; a shape counts as overlapping when Penetrate finds a
    // contact with the sphere.
    for (Collider* collider : CollidersNear(AroundSphere(center, radius))) {
        if (collider->Participates() && Accepts(*collider, mask, triggers) &&
            ShapeMath::Penetrate(sphere, collider->Geometry().shape)) {
            found.push_back(collider);
        }
    }
    return found;
}

}  // namespace Platform::Physics
