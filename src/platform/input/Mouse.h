#pragma once

#include "platform/engine/Vector2.h"
#include "platform/input/ButtonControl.h"

namespace Platform::Input {

using Platform::Engine::Vector2;

// Screen pixels, origin at the bottom left.
class Mouse {
public:
    Vector2 Position() const { return _position; }
    // How far it moved since the previous frame.
    Vector2 Delta() const { return _delta; }
    // This frame's scrolling; y is the wheel.
    Vector2 Scroll() const { return _scroll; }
    ButtonControl& LeftButton() { return _left; }
    ButtonControl& RightButton() { return _right; }
    ButtonControl& MiddleButton() { return _middle; }
    const ButtonControl& LeftButton() const { return _left; }
    const ButtonControl& RightButton() const { return _right; }
    const ButtonControl& MiddleButton() const { return _middle; }

    // Injection, applied at the next frame.
    void MoveTo(const Vector2& position) { _pendingPosition = position; }
    void AddScroll(const Vector2& scroll) { _pendingScroll += scroll; }

    void BeginFrame();

private:
    Vector2 _position;
    Vector2 _pendingPosition;
    Vector2 _delta;
    Vector2 _scroll;
    Vector2 _pendingScroll;
    ButtonControl _left;
    ButtonControl _right;
    ButtonControl _middle;
};

}  // namespace Platform::Input
