#pragma once

#include "gameplay/player/IPlayerInput.h"

namespace Hobnook::Gameplay::Player {

// Touch-only controls: the panel's joystick past a dead zone and every
// latch of the panel, all consumed each tick.
class TouchPlayerInput : public IPlayerInput {
public:
    float MoveDeadzone = 0.12f;

    Platform::Engine::Vector2 MoveAxis() const override { return _move; }
    bool InteractPressed() const override { return _interact; }
    bool ChopPressed() const override { return _chop; }
    bool DashPressed() const override { return _dash; }
    bool ThrowPressed() const override { return _throw; }
    bool SwapPressed() const override { return _swap; }
    void Tick() override;

private:
    Platform::Engine::Vector2 _move;
    bool _interact = false;
    bool _chop = false;
    bool _dash = false;
    bool _throw = false;
    bool _swap = false;
};

}  // namespace Hobnook::Gameplay::Player
