#pragma once

#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Kitchen {

// What the kitchen needs of a player character: its network object id (the
// player's key everywhere in the kitchen), where it stands, and the point
// where a carried item rests. The player controller derives from it.
class KitchenPlayer : public Platform::Netcode::NetworkBehaviour {
public:
    // Where a carried item rests; may be missing.
    Platform::Engine::Transform* holdPoint = nullptr;

    int PlayerObjectId() const { return ObjectId(); }
    Platform::Engine::Vector3 PlayerPosition() const;
    // The hold point's position, or the player's own without one.
    Platform::Engine::Vector3 HoldPosition() const;
};

}  // namespace Hobnook::Gameplay::Kitchen
