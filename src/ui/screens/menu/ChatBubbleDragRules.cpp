/*
 * Pure geometry for a draggable bubble: a move is first judged as tap or drag, then clamped to the
 * area, and the release picks a side.
 */
#include "ui/screens/menu/ChatBubbleDragRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Screens {

using Platform::Engine::Vector2;

namespace {

// The lower bound first: an area too small for the bubble ends at the upper one.
float ClampLowerFirst(float value, float low, float high) { return std::min(std::max(value, low), high); }

}  // namespace

bool ChatBubbleDragRules::IsDrag(Vector2 delta) { return std::hypot(delta.x, delta.y) >= TapDistance; }

Vector2 ChatBubbleDragRules::DragPosition(Vector2 origin, Vector2 delta, const Area& area) {
    if (!IsDrag(delta)) {
        return origin;
    }
    const float left = ClampLowerFirst(origin.x + delta.x, 0.0f, area.safeWidth - area.bubbleWidth);
    const float top =
        ClampLowerFirst(origin.y + delta.y, TopMin, area.safeHeight - area.bubbleHeight - BottomReserve);
    return {left, top};
}

float ChatBubbleDragRules::SnapLeft(float left, const Area& area) {
    // The centre decides, not the left edge. With a safe width of 1000 and a bubble of 100, left
    // 400 snaps to 24, while left 450 puts the centre exactly in the middle and snaps right, to
    // 876.
    const float centre = left + area.bubbleWidth * 0.5f;
    return centre < area.safeWidth * 0.5f ? SnapInset : area.safeWidth - area.bubbleWidth - SnapInset;
}

}  // namespace HN::UI::Screens
