/*
 * Passes two match hooks straight to static HUD functions; the link holds no state and needs no
 * pointer to a controller.
 */
#include "gameplay/presentation/hud/HudPresentationLink.h"

#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/MatchCountdownOverlay.h"

namespace Hobnook::Gameplay::HUD {

void HudPresentationLink::NotifyOrderRemoved(int orderId, bool completed) {
    HudController::NotifyOrderRemoved(orderId, completed);
}

void HudPresentationLink::PlayCountdownOverlay() {
    MatchCountdownOverlay::Play();
}

}  // namespace Hobnook::Gameplay::HUD
