#pragma once

#include <vector>

#include "platform/engine/Vector2.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Canvas {

class Canvas;
class Graphic;

struct RaycastResult {
    Engine::GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas: higher is drawn later, on top
};

// Pointer raycasts against the canvas graphics of the running scenes. A
// graphic is hit when it is active, enabled and a raycast target, its point
// lies inside its rect and every mask over it, its nearest canvas with a raycaster has that
// raycaster enabled, and no canvas group over it stops raycasts. Hits come
// top first: higher sorting order, then later drawn.
class CanvasRaycast {
public:
    static std::vector<RaycastResult> RaycastAll(Engine::Vector2 screenPoint);
    // The topmost hit's object, or null.
    static Engine::GameObject* TopHit(Engine::Vector2 screenPoint);
};

}  // namespace Platform::UI::Canvas
