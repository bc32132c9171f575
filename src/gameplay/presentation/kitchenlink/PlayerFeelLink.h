#pragma once

#include "gameplay/player/PlayerFeelHooks.h"

namespace Hobnook::Gameplay::Presentation {

// Plays the player's effects through the game feel service and hands the
// follow camera's shake to it. Install it once at start-up.
class PlayerFeelLink : public Player::PlayerFeelHooks {
public:
    void PlayDash(const Vector3& position, Transform* follow, float trailDuration) override;
    void SquashPickupBody(Transform& body) override;
    void SquashPlaceBody(Transform& body) override;
    void OfferCameraShake(CameraShake shake) override;
};

}  // namespace Hobnook::Gameplay::Presentation
