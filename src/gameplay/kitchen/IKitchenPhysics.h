#pragma once

#include <optional>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

class CounterBase;

// A hit of a downward probe: where, how far, and the counter it belongs to
// (none for the floor or any other solid).
struct KitchenRayHit {
    Platform::Engine::Vector3 point;
    float distance = 0.0f;
    CounterBase* counter = nullptr;
};

// The physics queries the kitchen asks for. Probes go against every solid
// except kitchen items, players and the map boundary, and ignore triggers.
// Without installed physics nothing is hit and gravity is the default.
class IKitchenPhysics {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr Vector3 DefaultGravity{0.0f, -9.81f, 0.0f};

    virtual ~IKitchenPhysics() = default;

    // The installed physics, or nullptr.
    static IKitchenPhysics* Current();
    static void Install(IKitchenPhysics* physics);
    static Vector3 CurrentGravity();
    static std::optional<KitchenRayHit> ProbeDown(const Vector3& origin, float length);

    virtual Vector3 Gravity() const = 0;
    virtual std::optional<KitchenRayHit> RaycastDown(const Vector3& origin, float length) const = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
