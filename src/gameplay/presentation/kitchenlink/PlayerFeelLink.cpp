#include "gameplay/presentation/kitchenlink/PlayerFeelLink.h"

#include <utility>

#include "gameplay/presentation/feel/GameFeelService.h"

namespace Hobnook::Gameplay::Presentation {

using Feel::GameFeelService;

// The player's effects may be the first the scene asks for, so each one makes
// sure the service exists.
void PlayerFeelLink::PlayDash(const Vector3& position, Transform* follow, float trailDuration) {
    if (GameFeelService* feel = GameFeelService::Ensure()) {
        feel->PlayDash(position, follow, trailDuration);
    }
}

void PlayerFeelLink::SquashPickupBody(Transform& body) {
    if (GameFeelService* feel = GameFeelService::Ensure()) {
        feel->SquashPickupBody(&body);
    }
}

void PlayerFeelLink::SquashPlaceBody(Transform& body) {
    if (GameFeelService* feel = GameFeelService::Ensure()) {
        feel->SquashPlaceBody(&body);
    }
}

void PlayerFeelLink::OfferCameraShake(CameraShake shake) {
    GameFeelService::SetCameraShakeHandler(std::move(shake));
}

}  // namespace Hobnook::Gameplay::Presentation
