#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Image;
}

namespace Hobnook::Gameplay::Player {

class LocalCharacterControl;

// The touch HUD's per-frame state: the swap button only with more than one
// local character, the chop button beside a cutting board and the throw
// button elsewhere (they share a spot), and the dash dial filling up as the
// dash recharges.
class TouchHudRuntime : public Platform::Engine::Component {
public:
    // The registry read; the main one when unset.
    LocalCharacterControl* localControl = nullptr;

    void Bind(Platform::Engine::GameObject* swapButton, Platform::Engine::GameObject* chopButton,
              Platform::Engine::GameObject* throwButton, Platform::UI::Canvas::Image* dashFill);

    void Update() override;

private:
    Platform::Engine::Handle<Platform::Engine::GameObject> _swap;
    Platform::Engine::Handle<Platform::Engine::GameObject> _chop;
    Platform::Engine::Handle<Platform::Engine::GameObject> _throw;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _dashFill;
};

}  // namespace Hobnook::Gameplay::Player
