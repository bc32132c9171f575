#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Selectable;
}

namespace HN::UI {

// Turns Escape and the gamepad's back button into closing the top popup, or
// else into the screen's own cancel action, once per press; and seeds the
// screen's first focus.
class UiCancelFocusGuard : public Platform::Engine::Component {
public:
    // Focuses defaultFocus one frame later (controls built this frame exist then).
    void Configure(Platform::UI::Canvas::Selectable* defaultFocus, std::function<void()> screenCancel);
    void Focus(Platform::UI::Canvas::Selectable* control);
    void SetDefaultFocus(Platform::UI::Canvas::Selectable* control);
    static bool IsCancelPressedThisFrame();

    void Update() override;

private:
    std::function<void()> _screenCancel;
    Platform::Engine::Handle<Platform::UI::Canvas::Selectable> _defaultFocus;
    bool _cancelConsumed = false;
};

}  // namespace HN::UI
