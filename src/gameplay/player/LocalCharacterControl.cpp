/*
 * The list of owned characters and the active one are kept in step here, and each change of the
 * active one goes through Activate. That call stores the character, points the follow camera at it
 * and then raises ActiveChanged, so a subscriber that reads Active() sees the new value.
 */
#include "gameplay/player/LocalCharacterControl.h"

#include <algorithm>

#include "gameplay/player/MatchPlayCameraEnsure.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Hobnook::Gameplay::Player {

LocalCharacterControl& LocalCharacterControl::Main() {
    static LocalCharacterControl registry;
    return registry;
}

void LocalCharacterControl::ResetStatics() {
    LocalCharacterControl& main = Main();
    main._owned.clear();
    main._active = nullptr;
    main._lastSwapFrame = -1;
    main.ActiveChanged.Clear();
}

void LocalCharacterControl::Register(PlayerController* player) {
    // A duplicate entry would make Swap stop at the same character twice.
    if (player == nullptr || std::find(_owned.begin(), _owned.end(), player) != _owned.end()) {
        return;
    }
    _owned.push_back(player);
    if (_active == nullptr) {
        Activate(player);
    }
}

void LocalCharacterControl::Unregister(PlayerController* player) {
    const auto found = std::find(_owned.begin(), _owned.end(), player);
    if (found == _owned.end()) {
        return;
    }
    // Erased before the handover, so front() is a character that stays.
    _owned.erase(found);
    if (_active == player) {
        Activate(_owned.empty() ? nullptr : _owned.front());
    }
}

void LocalCharacterControl::Activate(PlayerController* player) {
    _active = player;
    if (player != nullptr && Cameras::MatchPlayCameraEnsure::EnsureAndBind(&player->GetTransform()) == nullptr) {
        Platform::Engine::Log::Warning(NoFollowCameraWarning);
    }
    ActiveChanged.Raise(player);
}

void LocalCharacterControl::Swap() {
    if (_owned.size() < 2 || _active == nullptr) {
        return;
    }
    const int frame = Platform::Engine::Time::FrameCount();
    if (frame == _lastSwapFrame) {
        return;
    }
    _lastSwapFrame = frame;
    const auto current = std::find(_owned.begin(), _owned.end(), _active);
    // An active character that is not in the list counts as index 0. With three owned and the last
    // active, (2 + 1) % 3 wraps to 0.
    const std::size_t index = current == _owned.end() ? 0 : static_cast<std::size_t>(current - _owned.begin());
    Activate(_owned[(index + 1) % _owned.size()]);
}

}  // namespace Hobnook::Gameplay::Player
