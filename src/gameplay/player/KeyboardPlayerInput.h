#pragma once

#include "gameplay/player/IPlayerInput.h"

namespace Platform::Input {
class Keyboard;
}

namespace Hobnook::Gameplay::Player {

class TouchInputPanel;

// The owner's controls: WASD to move, F interact, E chop, Space dash, Q
// throw, C swap, merged with the on-screen panel. Keys win over the
// joystick; a key pressed this frame leaves the panel's latch for the next
// tick, so a tap and a key press in one frame give two actions, one each tick.
class KeyboardPlayerInput : public IPlayerInput {
public:
    static constexpr float JoystickDeadzone = 0.12f;

    Platform::Engine::Vector2 MoveAxis() const override { return _move; }
    bool InteractPressed() const override { return _interact; }
    bool ChopPressed() const override { return _chop; }
    bool DashPressed() const override { return _dash; }
    bool ThrowPressed() const override { return _throw; }
    bool SwapPressed() const override { return _swap; }
    void Tick() override;

private:
    void TickWithKeyboard(const Platform::Input::Keyboard& keyboard, TouchInputPanel* panel);
    void TickPanelOnly(TouchInputPanel* panel);

    Platform::Engine::Vector2 _move;
    bool _interact = false;
    bool _chop = false;
    bool _dash = false;
    bool _throw = false;
    bool _swap = false;
};

}  // namespace Hobnook::Gameplay::Player
