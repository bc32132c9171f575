#pragma once

#include "platform/engine/Vector2.h"

namespace Hobnook::Gameplay::Player {

// The control source of a locally driven character. Tick samples the
// controls once per driven frame; the values hold until the next Tick.
class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;

    // Move direction, length at most 1; x is world x, y is world z.
    virtual Platform::Engine::Vector2 MoveAxis() const = 0;
    virtual bool InteractPressed() const = 0;
    virtual bool ChopPressed() const = 0;
    virtual bool DashPressed() const = 0;
    virtual bool ThrowPressed() const = 0;
    virtual bool SwapPressed() const = 0;
    virtual void Tick() = 0;
};

}  // namespace Hobnook::Gameplay::Player
