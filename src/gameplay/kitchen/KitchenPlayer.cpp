/*
 * Works out where a player stands, where a carried item rests and whether chopping may go on.
 */
#include "gameplay/kitchen/KitchenPlayer.h"

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {

Platform::Engine::Vector3 KitchenPlayer::PlayerPosition() const {
    return GetTransform().Position();
}

Platform::Engine::Vector3 KitchenPlayer::HoldPosition() const {
    return holdPoint != nullptr ? holdPoint->Position() : PlayerPosition();
}

// Measures from the player's own position, not the hold point, to the counter's. Without a tuning
// record there is no distance limit to compare with, so the answer is no.
bool KitchenPlayer::CanContinueCutting(const CounterBase& counter) const {
    if (config == nullptr) {
        return false;
    }
    return KitchenGameplayMath::IsWithinInteractionRange(PlayerPosition(), counter.GetTransform().Position(),
                                                         config->chopServerMaxDistance);
}

}  // namespace Hobnook::Gameplay::Kitchen
