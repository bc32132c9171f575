/*
 * Moves an upright capsule by teleporting its transform in short slices and pushing it out of
 * whatever it then overlaps. Move first picks a region around the whole path and gathers obstacles
 * near it, then falls back to all colliders if pushes carry the capsule outside. Each push updates
 * the transform, and the shape and bounds are read again before the next obstacle is tested. Flags
 * and hits build up during the move; velocity follows from the distance really covered. Handlers
 * run last, when the controller's state is complete.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeMath.h"

namespace Platform::Physics {
namespace {

constexpr int MaxMoveSteps = 64;
constexpr int ResolvePasses = 4;
// Contacts tilted less than this from straight up or down count as below or above.
constexpr float VerticalContact = 0.1f;
// Bounds are widened by this before the quick apart test, so that rounding never skips a contact.
constexpr float BoundsSlack = 1e-3f;

Platform::Engine::Bounds SlackBounds(const CollisionShape& shape) {
    Platform::Engine::Bounds bounds = ShapeMath::WorldBounds(shape);
    bounds.extents += Vector3{BoundsSlack, BoundsSlack, BoundsSlack};
    return bounds;
}

// The normal points towards the character, so a floor gives a positive y and a ceiling a negative
// one. A 45 degree slope has y of about 0.7 and therefore counts as below.
unsigned FlagOf(const Vector3& normal) {
    if (normal.y > VerticalContact) {
        return CollisionBelow;
    }
    if (normal.y < -VerticalContact) {
        return CollisionAbove;
    }
    return CollisionSides;
}

// Whether bounds lie inside region on the axes the broad phase files by.
bool InsideOnFloor(const Platform::Engine::Bounds& region, const Platform::Engine::Bounds& bounds) {
    const Vector3 regionMin = region.Min();
    const Vector3 regionMax = region.Max();
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    return min.x >= regionMin.x && min.z >= regionMin.z && max.x <= regionMax.x && max.z <= regionMax.z;
}

// Without a world there are no layer rules to ask, so everything but the controller itself and
// triggers is solid.
bool Collides(const PhysicsWorld* world, const Collider& self, const Collider& other) {
    if (world != nullptr) {
        return world->CanCollide(self, other);
    }
    return &self != &other && !other.IsTrigger();
}

}  // namespace

std::vector<CharacterController::Obstacle> CharacterController::ObstaclesFor(
    const PhysicsWorld* world, const Platform::Engine::Bounds* region) const {
    std::vector<Obstacle> obstacles;
    const Platform::Engine::Transform& own = GetTransform();
    const std::vector<Collider*> colliders = world != nullptr && region != nullptr
                                                 ? world->CollidersNear(*region, &own)
                                                 : PhysicsWorld::ActiveColliders();
    obstacles.reserve(colliders.size());
    for (Collider* other : colliders) {
        if (!other->Participates() || !Collides(world, *this, *other)) {
            continue;
        }
        Obstacle obstacle;
        obstacle.collider = other;
        // What hangs below the controller moves with it: its shape is read afresh.
        obstacle.movesWithMe = other->GetTransform().IsChildOf(&own);
        // The pointer spares a lookup for every obstacle in every pass. Colliders that move along
        // get null, since a shape remembered here would be out of date after the first slice.
        if (!obstacle.movesWithMe) {
            obstacle.geometry = &other->Geometry();
        }
        obstacles.push_back(obstacle);
    }
    return obstacles;
}

Platform::Engine::Bounds CharacterController::MoveRegion(const Vector3& motion) const {
    const CollisionShape shape = WorldShape();
    Platform::Engine::Bounds region = SlackBounds(shape);
    Platform::Engine::Bounds end = region;
    end.center += motion;
    region.Encapsulate(end);
    // A push can carry the capsule off the straight path, so a radius of room is added on every
    // side. With radius 0.5 at x = 0 and a move of 2 along x, the region runs from about -1 to 3.
    const float margin = shape.radius + BoundsSlack;
    region.extents += Vector3{margin, margin, margin};
    return region;
}

CollisionShape CharacterController::WorldShape() const {
    return CapsuleCollider::ShapeOf(GetTransform(), AbsoluteScale(), _center, _radius, _height, 1);
}

unsigned CharacterController::Move(const Vector3& motion) {
    // This return comes before the clearing below, so the flags, hits and velocity of the last
    // real Move stay readable.
    if (!IsActiveAndEnabled()) {
        return CollisionNone;
    }
    _flags = CollisionNone;
    _hits.clear();
    auto& transform = GetTransform();
    const Vector3 start = transform.Position();
    const PhysicsWorld* world = PhysicsWorld::Current();
    const Platform::Engine::Bounds region = MoveRegion(motion);
    // Only the colliders near the move are looked at while the capsule stays
    // inside its region; once pushed out of it, every collider is, from the
    // same place in the order on.
    bool everything = world == nullptr || !world->BroadPhaseEnabled();
    std::vector<Obstacle> obstacles = ObstaclesFor(world, everything ? nullptr : &region);
    // Swaps in every obstacle; gives where current (if any) stands among them.
    auto takeEverything = [&](const Collider* current) {
        // Runs at most once per Move, because everything stays true afterwards. If current is not
        // found, the index returned is the list's size and the running pass ends.
        obstacles = ObstaclesFor(world, nullptr);
        everything = true;
        std::size_t index = 0;
        while (current != nullptr && index < obstacles.size() && obstacles[index].collider != current) {
            ++index;
        }
        return index;
    };

    const float length = motion.Magnitude();
    // A zero motion has no direction to divide out. It still takes one step, so existing overlaps
    // are resolved and reported.
    const Vector3 direction = length > 1e-9f ? motion / length : Vector3::Zero();
    // Slices of half a radius keep the capsule from jumping over thin obstacles: radius 0.5 and
    // length 3 give 3 / 0.25 = 12 steps. Past 64 steps the slices grow longer instead.
    const float stepLength = std::max(WorldShape().radius * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, MaxMoveSteps);
    const Vector3 slice = motion / static_cast<float>(steps);

    for (int step = 0; step < steps; ++step) {
        transform.SetPosition(transform.Position() + slice);
        // Leaving one obstacle can push the capsule into another, as in a corner, so the list is
        // gone through again until a pass finds no contact or the passes run out.
        for (int pass = 0; pass < ResolvePasses; ++pass) {
            bool pushed = false;
            CollisionShape own = WorldShape();
            Platform::Engine::Bounds ownBounds = SlackBounds(own);
            if (!everything && !InsideOnFloor(region, ownBounds)) {
                takeEverything(nullptr);
            }
            for (std::size_t index = 0; index < obstacles.size(); ++index) {
                const Obstacle& obstacle = obstacles[index];
                if (obstacle.geometry != nullptr && !ownBounds.Intersects(obstacle.geometry->bounds)) {
                    continue;  // apart: no penetration to find
                }
                const CollisionShape& shape = obstacle.geometry != nullptr
                                                  ? obstacle.geometry->shape
                                                  : obstacle.collider->Geometry().shape;
                const std::optional<Penetration> contact = ShapeMath::Penetrate(own, shape);
                if (!contact) {
                    continue;
                }
                // Only the overlap along the normal is undone; the rest of the slice stays, which
                // is what makes the capsule slide. The shape must be rebuilt at once, or the next
                // obstacle would be tested from the old place.
                transform.SetPosition(transform.Position() + contact->normal * contact->depth);
                own = WorldShape();
                ownBounds = SlackBounds(own);
                pushed = true;
                // Flags gather over all steps, so a surface touched early in the move still counts
                // at its end.
                _flags |= FlagOf(contact->normal);
                // Copied out because takeEverything below replaces the vector that obstacle refers
                // into.
                Collider* other = obstacle.collider;
                const bool known =
                    std::any_of(_hits.begin(), _hits.end(),
                                [other](const ControllerColliderHit& hit) { return hit.collider == other; });
                // Only the first contact with a collider is kept, however many slices touch it.
                if (!known) {
                    _hits.push_back({other, contact->point, contact->normal, direction, length});
                }
                if (!everything && !InsideOnFloor(region, ownBounds)) {
                    index = takeEverything(other);
                }
            }
            if (!pushed) {
                break;
            }
        }
    }

    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const float frame = runtime != nullptr ? runtime->DeltaTime() : 0.0f;
    // Measured from the real displacement, so a blocked move shows up as a lower speed. Without a
    // runtime or frame time it is zero.
    _velocity = frame > 0.0f ? (transform.Position() - start) / frame : Vector3::Zero();

    // A handler may call Move again, which clears _hits, so the loop walks a copy.
    const std::vector<ControllerColliderHit> hits = _hits;
    // A handler may also destroy this controller; the handle is checked before each further use of
    // a member.
    const Platform::Engine::Handle<CharacterController> alive(this);
    for (const ControllerColliderHit& hit : hits) {
        if (!alive) {
            break;
        }
        ColliderHit.Raise(hit);
    }
    return alive ? _flags : CollisionNone;
}

}  // namespace Platform::Physics
