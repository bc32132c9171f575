#include "gameplay/kitchen/KitchenPlayer.h"

#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {

Platform::Engine::Vector3 KitchenPlayer::PlayerPosition() const {
    return GetTransform().Position();
}

Platform::Engine::Vector3 KitchenPlayer::HoldPosition() const {
    return holdPoint != nullptr ? holdPoint->Position() : PlayerPosition();
}

}  // namespace Hobnook::Gameplay::Kitchen
