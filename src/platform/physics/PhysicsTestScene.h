#pragma once

#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace Platform::Physics {

// A runtime on a manual clock with a physics world, and helpers to build a
// small kitchen and run whole fixed steps. For tests.
class PhysicsTestScene {
public:
    // Layers 8 to 11 get names as a project would give them at start-up.
    PhysicsTestScene() : runtime(clock), world(runtime) {
        world.Layers().SetLayerName(8, "Props");
        world.Layers().SetLayerName(9, "Actors");
        world.Layers().SetLayerName(10, "Bounds");
        world.Layers().SetLayerName(11, "Items");
    }

    // Runs frames of exactly one fixed step each.
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            clock->Advance(runtime.FixedDeltaTime());
            runtime.RunFrame();
        }
    }
    void RunSeconds(float seconds) { RunSteps(static_cast<int>(seconds / runtime.FixedDeltaTime() + 0.5f)); }

    BoxCollider* AddBox(const std::string& name, const Vector3& position, const Vector3& size,
                        int layer = 0) {
        auto* object = Platform::Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    Rigidbody* AddBodyTo(Collider* collider, float mass = 1.0f) {
        auto* body = collider->GetGameObject().AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    PhysicsWorld world;
};

}  // namespace Platform::Physics
