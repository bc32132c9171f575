#pragma once

#include <vector>

namespace Platform::Input {

// One button, key or touch press as a frame sees it. Presses and releases
// injected between frames take effect at the start of the next frame, so
// "pressed this frame" holds for exactly one frame, even when the button
// went down and up again before it.
class ButtonControl {
public:
    bool IsPressed() const { return _held; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }

    void Press() { _queued.push_back(true); }
    void Release() { _queued.push_back(false); }

    // Applies what was injected since the last frame.
    void BeginFrame();

private:
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    std::vector<bool> _queued;
};

}  // namespace Platform::Input
