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

// A hit of a flying item's box sweep: how far the box got, and whether what
// it touched belongs to a counter.
struct KitchenSweepHit {
    float distance = 0.0f;
    bool counter = false;
};

// The physics queries the kitchen asks for. Probes go against every solid
// except kitchen items, players and the map boundary, and ignore triggers;
// a flying item's sweep goes against every solid except players and the map
// boundary, ignoring triggers.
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
    static std::optional<KitchenSweepHit> SweepFlight(const Vector3& center, const Vector3& halfExtents,
                                                      const Vector3& direction, float distance);

    virtual Vector3 Gravity() const = 0;
    virtual std::optional<KitchenRayHit> RaycastDown(const Vector3& origin, float length) const = 0;
    // An unrotated box of these half extents moved from center along direction for distance.
    virtual std::optional<KitchenSweepHit> SweepBox(const Vector3& center, const Vector3& halfExtents,
                                                    const Vector3& direction, float distance) const = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
