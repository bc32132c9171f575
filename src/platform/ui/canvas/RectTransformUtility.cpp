/*
 * Converts between screen pixels and a rect's local space by treating a screen point as a world
 * point with z 0. The other rect queries build on ScreenPointToLocalPointInRectangle, so they
 * share its refusal of collapsed rects.
 */
#include "platform/ui/canvas/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

std::optional<Engine::Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    RectTransform& rect, Engine::Vector2 screenPoint) {
    const Engine::Vector3 scale = rect.GetTransform().LossyScale();
    // A scale this close to zero on either axis cannot be inverted into a usable point, so it is
    // refused before the inverse transform.
    if (std::fabs(scale.x) < 1e-8f || std::fabs(scale.y) < 1e-8f) {
        return std::nullopt;
    }
    const Engine::Vector2 local = rect.WorldToLocal({screenPoint.x, screenPoint.y, 0.0f});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return std::nullopt;
    }
    return local;
}

std::optional<Engine::Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(
    RectTransform& rect, Engine::Vector2 screenPoint) {
    const std::optional<Engine::Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    if (!local) {
        return std::nullopt;
    }
    // The local point has lost its z, so going back to world space lands on the rect's own plane.
    return rect.LocalToWorld(*local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Engine::Vector2 screenPoint) {
    const std::optional<Engine::Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    if (!local) {
        return false;
    }
    const Engine::Rect r = rect.GetRect();
    // Edges belong to the rect, so a point on the border shared by two touching rects is inside
    // both.
    return local->x >= r.XMin() && local->x <= r.XMax() && local->y >= r.YMin() && local->y <= r.YMax();
}

Engine::Vector2 RectTransformUtility::WorldToScreenPoint(const Engine::Vector3& world) {
    return {world.x, world.y};
}

}  // namespace Platform::UI::Canvas
