#pragma once

#include "platform/engine/Vector2.h"

namespace Hobnook::Gameplay::Player {

// What a player's animator driver reads of the player it shows: how it is
// driven and moved on this peer. The player controller provides it; the
// driver finds it among its parents' components and reads the player's
// position from that component's object.
class IAnimatedPlayer {
public:
    virtual ~IAnimatedPlayer() = default;

    // This peer's own input moves the player now (not during replay playback,
    // the start countdown, for a remote player or an inactive local one).
    virtual bool IsLocallyDriven() const = 0;
    virtual Platform::Engine::Vector2 MoveInputAxis() const = 0;
    virtual float ConfigMoveSpeed() const = 0;
    virtual bool IsDashing() const = 0;
    // Spawned on the network; owned by this peer; its network object id.
    virtual bool IsSpawned() const = 0;
    virtual bool IsOwner() const = 0;
    virtual int NetworkObjectId() const = 0;
};

}  // namespace Hobnook::Gameplay::Player
