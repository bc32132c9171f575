/*
 * Replays the queued presses and releases in order, so a tap between two frames sets both flags
 * and ends not held.
 */
#include "platform/input/ButtonControl.h"

namespace Platform::Input {

void ButtonControl::BeginFrame() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    for (const bool down : _queued) {
        // A repeated press while held is not a new one.
        if (down && !_held) {
            _pressedThisFrame = true;
        } else if (!down && _held) {
            _releasedThisFrame = true;
        }
        _held = down;
    }
    _queued.clear();
}

}  // namespace Platform::Input
