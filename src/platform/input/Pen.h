#pragma once

#include "platform/engine/Vector2.h"
#include "platform/input/ButtonControl.h"

namespace Platform::Input {

using Platform::Engine::Vector2;

// A pen: a position and the tip as its button.
class Pen {
public:
    Vector2 Position() const { return _position; }
    ButtonControl& Tip() { return _tip; }
    const ButtonControl& Tip() const { return _tip; }
    void MoveTo(const Vector2& position) { _pendingPosition = position; }

    void BeginFrame() {
        _position = _pendingPosition;
        _tip.BeginFrame();
    }

private:
    Vector2 _position;
    Vector2 _pendingPosition;
    ButtonControl _tip;
};

}  // namespace Platform::Input
