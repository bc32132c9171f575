#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Hobnook::Gameplay::Player {

class PlayerController;

// A developer tool placed in a test kitchen: each press of G, and each
// pointer press on the tool itself, asks this client's own player to spawn
// the next kitchen item type (the server reads and ignores the request).
class KitchenObjectDebugSpawner : public Platform::Engine::Component,
                                  public Platform::UI::Canvas::IPointerHandler {
public:
    // The type index the next press asks for; it moves on only when a
    // player of this client took the request.
    int NextIndex() const { return _index; }

    // The first active player controller this client owns, or null.
    static PlayerController* FindOwnedPlayer();
    // Sends the next request; false when this client has no player.
    bool SpawnNext();

    void Update() override;
    bool OnPointerDown(Platform::UI::Canvas::PointerEventData& data) override;

private:
    int _index = 0;
};

}  // namespace Hobnook::Gameplay::Player
