#pragma once

#include <functional>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// The effects the player asks of the game feel: the dash's smoke and sound,
// the body squashes, and the follow camera offered as the target of every
// camera shake. Purely presentational: nothing here changes game state.
// The default does nothing; the composition root installs the feel's own.
class PlayerFeelHooks {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;
    // Shakes the live camera: intensity, duration, whether it keeps going.
    using CameraShake = std::function<void(float, float, bool)>;

    virtual ~PlayerFeelHooks() = default;

    // The installed hooks, or the silent default.
    static PlayerFeelHooks& Current();
    // nullptr restores the silent default. The caller keeps ownership.
    static void Install(PlayerFeelHooks* hooks);
    static bool IsInstalled();

    // The dash effect at the player's position; the trail follows `follow`
    // (may be null) for trailDuration seconds.
    virtual void PlayDash(const Vector3& position, Transform* follow, float trailDuration);
    virtual void SquashPickupBody(Transform& body);
    virtual void SquashPlaceBody(Transform& body);
    // A follow camera that becomes live offers its shake; every camera shake
    // the effects play from then on goes to it.
    virtual void OfferCameraShake(CameraShake shake);
};

}  // namespace Hobnook::Gameplay::Player
