/*
 * Keeps the kitchen items' body records and the rigid bodies of the physics world in step, and
 * answers the kitchen's ray and box queries. FixedUpdate pushes the records out to the bodies, the
 * world steps, and a frame hook then pulls the velocities back. A contact raised during the step
 * pulls, lets the item decide and pushes again. Callbacks hold handles, since an item, a body or
 * this component may be gone by the time they run.
 */
#include "gameplay/kitchen/PhysicsWorldKitchenPhysics.h"

#include <vector>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Handle;
using Platform::Physics::BoxCollider;
using Platform::Physics::Collider;
using Platform::Physics::Collision;
using Platform::Physics::Rigidbody;

// The counter a collider belongs to, or nullptr. found is false for a
// client's copy of a counter in a process that also runs the server: that
// copy is not part of the server's world.
struct ColliderCounter {
    bool found = true;
    CounterBase* counter = nullptr;
};

ColliderCounter CounterOf(const Collider* collider) {
    // A null collider gives the defaults, found with no counter, so a caller that needs a real
    // collider must test for null itself.
    if (collider == nullptr) {
        return {};
    }
    // The collider may sit on a child of the counter, so the search goes up through its parents. A
    // solid with no counter above it still counts as found.
    CounterBase* counter = collider->GetComponentInParent<CounterBase>(true);
    if (counter != nullptr && !counter->IsServerInitialized()) {
        return {false, nullptr};
    }
    return {true, counter};
}

// Carries the record's switches, mass and box size to the body, then its velocities if the item is
// free to move. Position is not part of this.
void PushBody(const KitchenObject& item, Rigidbody& body) {
    const KitchenItemBody& record = item.Body();
    if (body.IsKinematic() != record.kinematic) {
        body.SetIsKinematic(record.kinematic);
    }
    // A mass of zero or less, or one that is not a number, fails the comparison and gives way to
    // the default.
    body.SetMass(record.mass > 0.0f ? record.mass : BalanceConfig::Defaults().objectMass);
    body.SetDetectCollisions(record.detectCollisions);
    if (BoxCollider* box = item.GetComponent<BoxCollider>()) {
        box->SetEnabled(record.colliderEnabled);
        // A new size is a new shape for the broad phase: only a real change is set.
        if (box->Size() != item.BoxSize()) {
            box->SetSize(item.BoxSize());
        }
    }
    if (!record.kinematic) {
        body.SetVelocity(record.velocity);
        body.SetAngularVelocity(record.angularVelocity);
    }
}

// Copies velocities only, and only when record and body both say the item moves freely. If just
// one of them has switched to kinematic, the record keeps its own values until the next push
// brings the two together.
void PullBody(KitchenObject& item, const Rigidbody& body) {
    KitchenItemBody& record = item.Body();
    if (record.kinematic || body.IsKinematic()) {
        return;
    }
    record.velocity = body.Velocity();
    record.angularVelocity = body.AngularVelocity();
}

// A thrown item touched something: the item decides, with the velocity the
// step left it, and whatever it decided goes back to its body at once so the
// rest of the step sees it.
void OnItemContact(const Handle<KitchenObject>& itemHandle, const Handle<Rigidbody>& bodyHandle,
                   const Collision& collision) {
    KitchenObject* item = itemHandle.Get();
    Rigidbody* body = bodyHandle.Get();
    if (item == nullptr || body == nullptr || !item->IsServerInitialized()) {
        return;
    }
    const ColliderCounter contact = CounterOf(collision.collider);
    if (collision.collider == nullptr || !contact.found) {
        return;
    }
    PullBody(*item, *body);
    item->ServerOnContact(contact.counter);
    // The handles are tested again in case ServerOnContact destroyed the item or its body; the
    // plain pointers fetched above would not show that.
    if (itemHandle && bodyHandle) {
        PushBody(*item, *body);
    }
}

}  // namespace

// A world set on the component wins over the current one. The result may be null, and each caller
// handles that case.
Platform::Physics::PhysicsWorld* PhysicsWorldKitchenPhysics::World() const {
    return world != nullptr ? world : Platform::Physics::PhysicsWorld::Current();
}

void PhysicsWorldKitchenPhysics::Awake() {
    IKitchenPhysics::Install(this);
    // Without a world the layer rule is skipped here and not tried again later.
    if (Platform::Physics::PhysicsWorld* physics = World()) {
        PhysicsWorldLayerTable layers(physics->Layers());
        PhysicsLayers::Setup(layers);
    }
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // The hook captures a handle instead of this, so a call after the component is destroyed
        // does nothing.
        const Handle<PhysicsWorldKitchenPhysics> self(this);
        _readBackHook = runtime->AddFrameHook(Platform::Engine::FramePhase::PhysicsStep, "kitchen bodies", [self] {
            if (PhysicsWorldKitchenPhysics* physics = self.Get()) {
                physics->SyncBodiesFromWorld();
            }
        });
    }
}

void PhysicsWorldKitchenPhysics::OnDestroy() {
    // Removes only itself: an instance installed later stays in place.
    if (IKitchenPhysics::Current() == this) {
        IKitchenPhysics::Install(nullptr);
    }
    // An id of 0 stands for no hook, as when Awake found no runtime.
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current(); runtime != nullptr && _readBackHook != 0) {
        runtime->RemoveFrameHook(_readBackHook);
    }
    _readBackHook = 0;
}

void PhysicsWorldKitchenPhysics::FixedUpdate() {
    SyncBodiesToWorld();
}

void PhysicsWorldKitchenPhysics::AttachBody(KitchenObject& item) const {
    Platform::Engine::GameObject& object = item.GetGameObject();
    const Platform::Physics::PhysicsWorld* physics = World();
    const int layer = physics != nullptr
                          ? physics->Layers().NameToLayer(PhysicsLayers::KitchenObjectLayerName)
                          : PhysicsLayers::KitchenObjectLayer;
    // A negative number means the table does not know the name; the fixed layer 11 is used then.
    object.SetLayer(layer >= 0 ? layer : PhysicsLayers::KitchenObjectLayer);
    Rigidbody* body = object.AddComponent<Rigidbody>();
    // Body and box start inert, kinematic and disabled, until PushBody applies the record, which
    // SyncBodiesToWorld does right after attaching.
    body->SetIsKinematic(true);
    if (item.GetComponent<BoxCollider>() == nullptr) {
        BoxCollider* box = object.AddComponent<BoxCollider>();
        box->SetSize(item.BoxSize());
        box->SetEnabled(false);
    }
    const Handle<KitchenObject> itemHandle(&item);
    const Handle<Rigidbody> bodyHandle(body);
    auto onContact = [itemHandle, bodyHandle](const Collision& collision) {
        OnItemContact(itemHandle, bodyHandle, collision);
    };
    // Entering and staying contacts share one handler, so an item that goes on touching a solid is
    // told again and not just at the first touch.
    body->CollisionEntered.Subscribe(onContact);
    body->CollisionStayed.Subscribe(onContact);
}

void PhysicsWorldKitchenPhysics::SyncBodiesToWorld() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    // A copy of the runtime's item list: attaching a body adds components.
    const std::vector<KitchenObject*> items = runtime->ComponentsOfType<KitchenObject>();
    for (KitchenObject* item : items) {
        // Clients' copies and inactive items are passed over, so an item gets its body at the
        // first push that finds it active on the server.
        if (!item->IsServerInitialized() || !item->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        Rigidbody* body = item->GetComponent<Rigidbody>();
        if (body == nullptr) {
            AttachBody(*item);
            body = item->GetComponent<Rigidbody>();
        }
        PushBody(*item, *body);
    }
}

void PhysicsWorldKitchenPhysics::SyncBodiesFromWorld() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    for (KitchenObject* item : runtime->ComponentsOfType<KitchenObject>()) {
        if (!item->IsServerInitialized() || !item->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // Adds no body here: an item spawned since the last push has none yet and simply keeps its
        // record.
        if (const Rigidbody* body = item->GetComponent<Rigidbody>()) {
            PullBody(*item, *body);
        }
    }
}

IKitchenPhysics::Vector3 PhysicsWorldKitchenPhysics::Gravity() const {
    const Platform::Physics::PhysicsWorld* physics = World();
    return physics != nullptr ? physics->Gravity() : DefaultGravity;
}

std::optional<KitchenRayHit> PhysicsWorldKitchenPhysics::RaycastDown(const Vector3& origin, float length) const {
    Platform::Physics::PhysicsWorld* physics = World();
    // Written as a negated comparison so that a length that is not a number is refused along with
    // negative ones; zero is allowed.
    if (physics == nullptr || !(length >= 0.0f)) {
        return std::nullopt;
    }
    PhysicsWorldLayerTable layers(physics->Layers());
    const std::vector<Platform::Physics::RaycastHit> hits =
        physics->RaycastAll(origin, Vector3(0.0f, -1.0f, 0.0f), length, PhysicsLayers::SupportProbeMask(layers),
                            Platform::Physics::TriggerQuery::Ignore);
    // Asks for all hits because a client's copy of a counter may lie in the way and must be
    // skipped. The first hit left is returned, so this relies on the hits coming nearest first.
    for (const Platform::Physics::RaycastHit& hit : hits) {
        const ColliderCounter contact = CounterOf(hit.collider);
        if (contact.found) {
            return KitchenRayHit{hit.point, hit.distance, contact.counter};
        }
    }
    return std::nullopt;
}

std::optional<KitchenSweepHit> PhysicsWorldKitchenPhysics::SweepBox(const Vector3& center, const Vector3& halfExtents,
                                                                    const Vector3& direction, float distance) const {
    Platform::Physics::PhysicsWorld* physics = World();
    if (physics == nullptr) {
        return std::nullopt;
    }
    PhysicsWorldLayerTable layers(physics->Layers());
    const std::optional<Platform::Physics::RaycastHit> hit =
        physics->BoxCast(center, halfExtents, direction, distance, PhysicsLayers::FlightObstacleMask(layers),
                         Platform::Physics::TriggerQuery::Ignore);
    if (!hit) {
        return std::nullopt;
    }
    // Reports just whether a counter was hit, not which one. Unlike RaycastDown, a client's copy
    // counts here, since this sweep serves a client's own flight.
    const bool counter = hit->collider->GetComponentInParent<CounterBase>(true) != nullptr;
    return KitchenSweepHit{hit->distance, counter};
}

}  // namespace Hobnook::Gameplay::Kitchen
