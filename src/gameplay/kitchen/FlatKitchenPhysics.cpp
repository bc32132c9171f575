/*
 * Moves server-side items under gravity and answers downward ray queries against box-shaped
 * counters and a flat floor. Each fixed step integrates an item, resolves counters one by one and
 * then the floor, and reports each contact to the item. A contact may make the item kinematic or
 * destroy it, so the step stops there and leaves it where the contact handler put it. The
 * component installs itself as the current kitchen physics while it lives.
 */
#include "gameplay/kitchen/FlatKitchenPhysics.h"

#include <algorithm>
#include <cmath>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

// The push is signed along the axis and moves the item away from the counter's centre. It means
// nothing unless touching is true.
struct Overlap {
    bool touching = false;
    int axis = 0;
    float push = 0.0f;
};

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void SetAxis(Vector3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// The shallowest way out of the counter's box, when the boxes overlap.
Overlap BoxOverlap(const Vector3& position, const Vector3& half, const Vector3& centre, const Vector3& counterHalf) {
    Overlap result;
    float best = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float delta = Axis(position, axis) - Axis(centre, axis);
        // Depth is the sum of the half sizes less the distance between centres. With halves 0.25
        // and 0.5 and a delta of -0.6 it is 0.15, giving a push of -0.15.
        const float depth = Axis(half, axis) + Axis(counterHalf, axis) - std::fabs(delta);
        // One separated axis is enough to rule out an overlap. Faces that just meet have depth 0
        // and do not count, so an item pushed out to a face is not touching it.
        if (depth <= 0.0f) {
            return {};
        }
        // The strict comparison keeps the earlier axis on a tie, in the order x, y, z.
        if (!result.touching || depth < best) {
            result.touching = true;
            result.axis = axis;
            best = depth;
            result.push = delta >= 0.0f ? depth : -depth;
        }
    }
    return result;
}

// The server's counters. Items fly and are probed on the server only; in a
// process that runs several peers (tests) the clients' copies of the same
// counters must not be hit.
std::vector<CounterBase*> SolidCounters() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    std::vector<CounterBase*> solid;
    if (runtime == nullptr) {
        return solid;
    }
    for (CounterBase* counter : runtime->FindObjectsOfType<CounterBase>()) {
        if (counter->IsServerInitialized()) {
            solid.push_back(counter);
        }
    }
    return solid;
}

}  // namespace

void FlatKitchenPhysics::Awake() {
    IKitchenPhysics::Install(this);
}

void FlatKitchenPhysics::OnDestroy() {
    // Another implementation may have been installed since, and it must not be removed by this
    // one.
    if (IKitchenPhysics::Current() == this) {
        IKitchenPhysics::Install(nullptr);
    }
}

void FlatKitchenPhysics::FixedUpdate() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    const float dt = Platform::Engine::Time::FixedDeltaTime();
    for (KitchenObject* item : runtime->FindObjectsOfType<KitchenObject>()) {
        // Kinematic items are not moved here, and client copies are left alone.
        if (item->IsServerInitialized() && !item->Body().kinematic) {
            StepBody(*item, dt);
        }
    }
}

bool FlatKitchenPhysics::IsOverFloor(const Vector3& position) const {
    // Height is ignored and the edge itself counts as floor.
    return std::fabs(position.x) <= floorHalfSize && std::fabs(position.z) <= floorHalfSize;
}

void FlatKitchenPhysics::StepBody(KitchenObject& item, float dt) const {
    KitchenItemBody& body = item.Body();
    // Velocity is updated before position, so this step's gravity already affects this step's
    // movement.
    body.velocity += gravity * dt;
    Vector3 position = item.GetTransform().Position() + body.velocity * dt;
    const Vector3 half = item.BoxSize() * 0.5f;

    for (CounterBase* counter : SolidCounters()) {
        const Overlap overlap = BoxOverlap(position, half, counter->GetTransform().Position(), counter->boxHalfExtents);
        if (!overlap.touching) {
            continue;
        }
        // The item must stand at the contact point before it is told, since the handler may read
        // or change its transform.
        item.GetTransform().SetPosition(position);
        item.ServerOnContact(counter);
        // The handler took or destroyed the item. Going on would overwrite the place it was given.
        if (body.kinematic || item.IsDestroying()) {
            return;
        }
        // Nobody took the item: it stays against the counter's face.
        SetAxis(position, overlap.axis, Axis(position, overlap.axis) + overlap.push);
        // Only the blocked axis stops, so the item can slide along a face or keep falling beside
        // it. The corrected position is used against the remaining counters.
        SetAxis(body.velocity, overlap.axis, 0.0f);
    }

    if (IsOverFloor(position) && position.y < half.y) {
        position.y = half.y;
        item.GetTransform().SetPosition(position);
        item.ServerOnContact(nullptr);
        if (body.kinematic || item.IsDestroying()) {
            return;
        }
        // Only downward speed is removed. Sideways speed is cleared as well, so an item stops
        // where it lands.
        body.velocity.y = std::max(body.velocity.y, 0.0f);
        body.velocity.x = 0.0f;
        body.velocity.z = 0.0f;
    }
    item.GetTransform().SetPosition(position);
}

std::optional<KitchenRayHit> FlatKitchenPhysics::RaycastDown(const Vector3& origin, float length) const {
    std::optional<KitchenRayHit> nearest;
    auto consider = [&](float surfaceY, CounterBase* counter) {
        const float distance = origin.y - surfaceY;
        // Surfaces above the origin are skipped, so a ray that starts inside a counter misses its
        // top and can still reach the floor.
        if (distance < 0.0f || distance > length) {
            return;
        }
        // Counters are considered before the floor, so on equal distance the counter wins. From y
        // = 2, a counter top at 1 gives distance 1 and beats the floor at 2.
        if (!nearest || distance < nearest->distance) {
            nearest = KitchenRayHit{Vector3(origin.x, surfaceY, origin.z), distance, counter};
        }
    };
    for (CounterBase* counter : SolidCounters()) {
        const Vector3 centre = counter->GetTransform().Position();
        const Vector3& half = counter->boxHalfExtents;
        if (std::fabs(origin.x - centre.x) <= half.x && std::fabs(origin.z - centre.z) <= half.z) {
            consider(centre.y + half.y, counter);
        }
    }
    if (IsOverFloor(origin)) {
        consider(0.0f, nullptr);
    }
    return nearest;
}

}  // namespace Hobnook::Gameplay::Kitchen
