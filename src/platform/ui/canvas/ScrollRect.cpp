/*
 * Scrolls by writing the content's anchored position. Wheel steps and drags go through
 * MoveContentBy, which turns a distance into a normalized position, and then through
 * SetNormalizedPosition, which clamps it, moves the content and raises the event. Nothing is
 * cached: range and position are worked out from the two rects on each call.
 */
#include "platform/ui/canvas/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

using Engine::Vector2;

RectTransform* ScrollRect::Viewport() {
    if (RectTransform* view = viewport.Get()) {
        return view;
    }
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::Range() {
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (view == nullptr || moved == nullptr) {
        return {};
    }
    const Vector2 extra = moved->Size() - view->Size();
    // Content smaller than the viewport gives 0, not a negative range, which means nothing to
    // scroll on that axis.
    return {std::max(0.0f, extra.x), std::max(0.0f, extra.y)};
}

// Content is taken as pinned at the viewport's top left: anchored x runs 0
// (left edge shown) to -range, anchored y runs 0 (top shown) to +range.
Vector2 ScrollRect::NormalizedPosition() {
    RectTransform* moved = content.Get();
    const Vector2 range = Range();
    if (moved == nullptr) {
        return {0.0f, 1.0f};
    }
    const Vector2 at = moved->AnchoredPosition();
    const float x = range.x > 0.0f ? std::clamp(-at.x / range.x, 0.0f, 1.0f) : 0.0f;
    // With content 1000 high in a viewport of 400 the range is 600, so an anchored y of 150 reads
    // 1 - 150 / 600 = 0.75. Without a range the top counts as shown, and the division by zero is
    // avoided.
    const float y = range.y > 0.0f ? std::clamp(1.0f - at.y / range.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* moved = content.Get();
    if (moved == nullptr || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        return;
    }
    const Vector2 range = Range();
    const Vector2 before = NormalizedPosition();
    Vector2 at = moved->AnchoredPosition();
    if (horizontal) {
        at.x = -std::clamp(position.x, 0.0f, 1.0f) * range.x;
    }
    if (vertical) {
        at.y = (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * range.y;
    }
    moved->SetAnchoredPosition(at);
    const Vector2 after = NormalizedPosition();
    // Compares positions after clamping, so pushing further against an end raises no event.
    if (after != before) {
        onValueChanged.Raise(after);
    }
}

void ScrollRect::MoveContentBy(Vector2 delta) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    const Vector2 range = Range();
    const Vector2 at = moved->AnchoredPosition() + delta;
    // Starts from the current position so that an axis that is locked or has no range passes its
    // value through. The results below may leave 0..1; SetNormalizedPosition clamps them.
    Vector2 normalized = NormalizedPosition();
    if (horizontal && range.x > 0.0f) {
        normalized.x = -at.x / range.x;
    }
    if (vertical && range.y > 0.0f) {
        normalized.y = 1.0f - at.y / range.y;
    }
    SetNormalizedPosition(normalized);
}

void ScrollRect::Scroll(Vector2 delta) {
    // Scrolling up shows what is above: the content moves down.
    MoveContentBy({delta.x * scrollSensitivity, -delta.y * scrollSensitivity});
}

bool ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* own = GetComponent<RectTransform>();
    const float scale = own != nullptr ? own->GetTransform().LossyScale().x : 1.0f;
    // The drag is in screen pixels, the anchored position in canvas units: 30 pixels at scale 2
    // move the content by 15.
    MoveContentBy(scale > 0.0f ? data.delta / scale : data.delta);
    return true;
}

}  // namespace Platform::UI::Canvas
