/*
 * Keeps a single pointer to the installed physics and sends the static queries through it, so
 * callers get a defined answer whether or not an engine is present.
 */
#include "gameplay/kitchen/IKitchenPhysics.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// Not owned and never deleted here, so an installed object must be replaced or removed through
// Install before it is destroyed.
IKitchenPhysics* installed = nullptr;

}  // namespace

IKitchenPhysics* IKitchenPhysics::Current() {
    return installed;
}

void IKitchenPhysics::Install(IKitchenPhysics* physics) {
    installed = physics;
}

Platform::Engine::Vector3 IKitchenPhysics::CurrentGravity() {
    return installed != nullptr ? installed->Gravity() : DefaultGravity;
}

std::optional<KitchenRayHit> IKitchenPhysics::ProbeDown(const Vector3& origin, float length) {
    if (installed == nullptr) {
        return std::nullopt;
    }
    return installed->RaycastDown(origin, length);
}

std::optional<KitchenSweepHit> IKitchenPhysics::SweepFlight(const Vector3& center, const Vector3& halfExtents,
                                                            const Vector3& direction, float distance) {
    if (installed == nullptr) {
        return std::nullopt;
    }
    return installed->SweepBox(center, halfExtents, direction, distance);
}

}  // namespace Hobnook::Gameplay::Kitchen
