#pragma once

#include <vector>

#include "platform/engine/EngineEvent.h"

namespace Hobnook::Gameplay::Player {

class PlayerController;

// The characters this peer drives (one, or several in solo play) in the
// order they registered, and the active one, which takes the input and the
// follow camera. The game uses Main(); a process that runs several peers
// (the in-process tests) gives each peer its own registry.
class LocalCharacterControl {
public:
    static constexpr const char* NoFollowCameraWarning =
        "[LocalCharacterControl] No FollowCamera in scene \xE2\x80\x94 camera will not follow.";

    static LocalCharacterControl& Main();
    // Empties the main registry and drops its subscribers (start-up).
    static void ResetStatics();

    void Register(PlayerController* player);
    void Unregister(PlayerController* player);
    void Activate(PlayerController* player);
    // The next character in registration order, wrapping; at most once per
    // frame, so several characters reading one key press swap once.
    void Swap();

    bool IsActive(const PlayerController* player) const { return player != nullptr && player == _active; }
    PlayerController* Active() const { return _active; }
    int Count() const { return static_cast<int>(_owned.size()); }
    const std::vector<PlayerController*>& Owned() const { return _owned; }

    Platform::Engine::EngineEvent<PlayerController*> ActiveChanged;

private:
    std::vector<PlayerController*> _owned;
    PlayerController* _active = nullptr;
    int _lastSwapFrame = -1;
};

}  // namespace Hobnook::Gameplay::Player
