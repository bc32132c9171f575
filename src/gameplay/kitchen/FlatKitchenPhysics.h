#pragma once

#include <optional>

#include "gameplay/kitchen/IKitchenPhysics.h"
#include "platform/engine/Component.h"

namespace Hobnook::Gameplay::Kitchen {

class KitchenObject;

// A small deterministic stand-in for the kitchen's physics until the engine's
// physics layer serves it: a floor plane at y = 0 over a square area, the
// registered counters as solid boxes, gravity, and the flight of the
// server's dynamic item bodies, stepped once per fixed step. Contacts are
// reported to the item as its body touches a counter or the floor. Outside
// the floor area there is nothing: an item thrown past it keeps falling.
class FlatKitchenPhysics : public Platform::Engine::Component, public IKitchenPhysics {
public:
    // Half the side of the square floor, centred on the origin.
    float floorHalfSize = 1000.0f;
    Vector3 gravity = DefaultGravity;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Vector3 Gravity() const override { return gravity; }
    std::optional<KitchenRayHit> RaycastDown(const Vector3& origin, float length) const override;

    // One step of a dynamic item body.
    void StepBody(KitchenObject& item, float dt) const;

private:
    bool IsOverFloor(const Vector3& position) const;
};

}  // namespace Hobnook::Gameplay::Kitchen
