#include "platform/input/Mouse.h"

namespace Platform::Input {

void Mouse::BeginFrame() {
    _delta = _pendingPosition - _position;
    _position = _pendingPosition;
    _scroll = _pendingScroll;
    _pendingScroll = Vector2::Zero();
    _left.BeginFrame();
    _right.BeginFrame();
    _middle.BeginFrame();
}

}  // namespace Platform::Input
