/*
 * A press of G or a pointer press becomes a debug spawn request, sent through the player this
 * client owns. Both ways in go through SpawnNext, which looks the player up again each time, so no
 * pointer to a player is kept between presses.
 */
#include "gameplay/player/KitchenObjectDebugSpawner.h"

#include "gameplay/player/PlayerController.h"
#include "platform/engine/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"

namespace Hobnook::Gameplay::Player {

PlayerController* KitchenObjectDebugSpawner::FindOwnedPlayer() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    for (PlayerController* player : runtime->FindObjectsOfType<PlayerController>()) {
        if (player->IsOwner()) {
            return player;
        }
    }
    return nullptr;
}

bool KitchenObjectDebugSpawner::SpawnNext() {
    PlayerController* player = FindOwnedPlayer();
    if (player == nullptr) {
        return false;
    }
    player->DebugSpawn(_index);
    ++_index;
    return true;
}

void KitchenObjectDebugSpawner::Update() {
    const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
    // The test is for the frame of the press, so holding G asks once.
    if (keyboard != nullptr && (*keyboard)[Platform::Input::Key::G].WasPressedThisFrame()) {
        SpawnNext();
    }
}

bool KitchenObjectDebugSpawner::OnPointerDown(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    SpawnNext();
    // The answer is true even when no player was found and nothing was sent.
    return true;
}

}  // namespace Hobnook::Gameplay::Player
