#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Canvas {

// Feeds pointer input to canvas controls. A press goes to the topmost hit;
// the object that handles it there (the first with a pointer handler, from
// the hit up) is remembered, and a release whose topmost hit leads to the
// same object clicks it. Anything on top without handlers (a full-screen
// dim) swallows the input. A press also selects the control pressed (or
// nothing). The app's input driver and tests call this.
class CanvasPointer {
public:
    static void Down(Engine::Vector2 screenPoint, int pointerId = 0,
                     PointerSource source = PointerSource::MousePen);
    static void Drag(Engine::Vector2 screenPoint, int pointerId = 0);
    static void Up(Engine::Vector2 screenPoint, int pointerId = 0);
    static void Click(Engine::Vector2 screenPoint, int pointerId = 0);
    // Forgets presses and the selection (between tests, or when the app loses focus).
    static void Reset();

    // The first object from this one up that has a pointer handler, or null.
    static Engine::GameObject* HandlerObject(Engine::GameObject* hit);
};

}  // namespace Platform::UI::Canvas
