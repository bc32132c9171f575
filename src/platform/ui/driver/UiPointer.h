#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/driver/UiLayerRules.h"

namespace Platform::UI {

// Screen-space pointer input (pixels, origin bottom left) for both UI
// toolkits at once: a press goes to the canvas UI or to the documents,
// whichever lies on top at the point (UiLayerRules); the moves and the
// release of that pointer follow its press. The app's input driver and
// tests call this instead of each toolkit's own pointer. Main thread only.
class UiPointer {
public:
    // Lays out both toolkits and tells which lies on top at the point.
    static UiLayer LayerAt(Engine::Vector2 screenPoint);

    // The layer that took the press (None when no UI lies under the point).
    static UiLayer Down(Engine::Vector2 screenPoint, int pointerId = 0);
    static void Move(Engine::Vector2 screenPoint, int pointerId = 0);
    static void Up(Engine::Vector2 screenPoint, int pointerId = 0);
    static UiLayer Click(Engine::Vector2 screenPoint, int pointerId = 0);
    // Forgets presses in both toolkits and the canvas selection.
    static void Reset();
};

}  // namespace Platform::UI
