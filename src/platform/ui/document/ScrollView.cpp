/*
 * Keeps a vertical scroll offset over a content element and reports its changes. Requests to
 * scroll end in SetScrollOffset, which clamps the offset, marks the layout dirty and raises the
 * event. The layout pass reports back through OnContentLaidOut, which sets the range used for
 * clamping and pulls in an offset that no longer fits. Until that first report an offset is
 * limited only from below.
 */
#include "platform/ui/document/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI::Document {
namespace {

std::optional<ScrollerVisibility> ParseVisibility(const std::string& value) {
    if (value == "auto") {
        return ScrollerVisibility::Auto;
    }
    if (value == "always-visible") {
        return ScrollerVisibility::AlwaysVisible;
    }
    if (value == "hidden") {
        return ScrollerVisibility::Hidden;
    }
    return std::nullopt;
}

}  // namespace

ScrollView::ScrollView() {
    auto content = std::make_unique<Element>();
    content->SetName("ContentContainer");
    content->AddToClassList("scroll-view-content");
    // AddOwnPart takes ownership, so _content is a plain pointer to a part of this view.
    _content = AddOwnPart(std::move(content));
}

void ScrollView::SetScrollOffset(const Engine::Vector2& offset) {
    // Only y is read. NaN or infinity is dropped here because std::clamp could not bring a NaN
    // into range.
    if (!std::isfinite(offset.y)) {
        return;
    }
    // Before the first layout the high value is unknown: keep the wish, clamp at layout.
    const float clamped = _laidOut ? std::clamp(offset.y, 0.0f, _verticalHigh) : std::max(0.0f, offset.y);
    if (clamped == _vertical) {
        return;
    }
    _vertical = clamped;
    MarkLayoutDirty();
    VerticalValueChanged.Raise(_vertical);
}

void ScrollView::ScrollTo(const Element& child) {
    // Both bounds come from layout, so without one there is nothing to measure and the offset
    // stays as it is.
    if (!Contains(&child) || !child.HasLayout() || !HasLayout()) {
        return;
    }
    const Engine::Rect viewport = WorldBound();
    const Engine::Rect target = child.WorldBound();
    const float top = target.y - viewport.y;  // where the child is now, relative to the viewport top
    const float bottom = top + target.height;
    float offset = _vertical;
    // With a viewport of 100, a child at top 130 and height 20 ends at 150, so the offset grows by
    // 50. A child at top -30 lowers it by 30. A child already in full view changes nothing.
    if (top < 0.0f || target.height > _viewportHeight) {
        offset += top;
    } else if (bottom > _viewportHeight) {
        offset += bottom - _viewportHeight;
    }
    SetVerticalValue(offset);
}

bool ScrollView::VerticalScrollerShown() const {
    switch (_verticalVisibility) {
        case ScrollerVisibility::AlwaysVisible:
            return true;
        case ScrollerVisibility::Hidden:
            return false;
        case ScrollerVisibility::Auto:
            break;
    }
    // In Auto mode this is false until a layout has found content taller than the viewport.
    return _verticalHigh > 0.0f;
}

void ScrollView::OnContentLaidOut(float contentHeight, float viewportHeight) {
    _viewportHeight = viewportHeight;
    // Content of 300 in a viewport of 100 gives a high value of 200; content that fits gives 0,
    // never a negative range.
    _verticalHigh = std::max(0.0f, contentHeight - viewportHeight);
    _laidOut = true;
    if (_vertical > _verticalHigh) {
        // Takes effect at the next layout; the change is reported now.
        _vertical = _verticalHigh;
        VerticalValueChanged.Raise(_vertical);
    }
}

std::optional<std::string> ScrollView::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "horizontal-scroller-visibility" || key == "vertical-scroller-visibility") {
        const std::optional<ScrollerVisibility> visibility = ParseVisibility(value);
        if (!visibility) {
            return key + " must be auto, always-visible or hidden, not '" + value + "'";
        }
        (key == "horizontal-scroller-visibility" ? _horizontalVisibility : _verticalVisibility) = *visibility;
        return std::nullopt;
    }
    return Element::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
