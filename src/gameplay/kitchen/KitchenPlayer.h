#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Kitchen {

class BalanceConfig;
class CounterBase;

// What the kitchen needs of a player character: its network object id (the
// player's key everywhere in the kitchen), where it stands, and the point
// where a carried item rests. The player controller derives from it.
class KitchenPlayer : public Platform::Netcode::NetworkBehaviour {
public:
    // Where a carried item rests; may be missing.
    Platform::Engine::Transform* holdPoint = nullptr;
    // Tuning; without it the player cannot chop.
    const BalanceConfig* config = nullptr;
    // The cutting board this player is chopping at; boards set and clear it.
    Platform::Engine::Handle<CounterBase> activeCuttingCounter;
    // The player's place in the room's join order (0..3), stamped by the
    // server; -1 when unknown.
    int joinOrder = -1;

    int PlayerObjectId() const { return ObjectId(); }
    Platform::Engine::Vector3 PlayerPosition() const;
    // The hold point's position, or the player's own without one.
    Platform::Engine::Vector3 HoldPosition() const;
    // Still close enough to the board to keep chopping.
    bool CanContinueCutting(const CounterBase& counter) const;
};

}  // namespace Hobnook::Gameplay::Kitchen
