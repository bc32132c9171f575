#pragma once

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::UI::Canvas {

class RectTransform;

// Conversions between screen pixels (origin bottom left) and canvas rects.
// Screen-space canvases put world units on screen pixels, so no camera is
// needed headless.
class RectTransformUtility {
public:
    // The screen point in the rect's local space (origin at its pivot); none
    // when the rect is degenerate (zero scale).
    static std::optional<Engine::Vector2> ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                                             Engine::Vector2 screenPoint);
    // The screen point on the rect's plane in world space.
    static std::optional<Engine::Vector3> ScreenPointToWorldPointInRectangle(RectTransform& rect,
                                                                             Engine::Vector2 screenPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Engine::Vector2 screenPoint);
    static Engine::Vector2 WorldToScreenPoint(const Engine::Vector3& world);
};

}  // namespace Platform::UI::Canvas
