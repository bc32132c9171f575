/*
 * Funnels changes of value, range and rounding through Apply, which limits the value, moves the
 * fill and handle anchors and then raises the event. Pointer input becomes a value in
 * SetFromScreen and takes the same path.
 */
#include "platform/ui/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    // Swapped bounds are accepted, which keeps _min <= _max as the clamp in Apply requires. Range
    // (5, 2) becomes 2 to 5, and a value of 0 then moves to 2 and notifies.
    _min = std::min(min, max);
    _max = std::max(min, max);
    Apply(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Apply(_value, true);
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Slider::Apply(float value, bool notify) {
    if (!std::isfinite(value)) {
        return;
    }
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) {
        value = std::round(value);
    }
    const bool changed = value != _value;
    _value = value;
    // Taken after rounding, so the handle snaps: in 0 to 10, 3.7 becomes 4 and sits at 0.4.
    const float normalized = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {normalized, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({normalized, handle->AnchorMin().y}, {normalized, handle->AnchorMax().y});
    }
    // The rects above are updated even for an unchanged value; the event comes last, so listeners
    // find them in place.
    if (changed && notify) {
        onValueChanged.Raise(_value);
    }
}

void Slider::SetFromScreen(const PointerEventData& data) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Engine::Vector2 local = rect->WorldToLocal({data.position.x, data.position.y, 0.0f});
    const Engine::Rect r = rect->GetRect();
    if (!(r.width > 0.0f)) {
        return;
    }
    // For a 200 wide centre-pivoted rect, local x 50 gives (50 + 100) / 200 = 0.75. Dragging past
    // an end holds the value there.
    const float normalized = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(_min + normalized * (_max - _min));
}

bool Slider::OnPointerDown(PointerEventData& data) {
    if (IsInteractable()) {
        SetFromScreen(data);
    }
    return true;
}

bool Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        SetFromScreen(data);
    }
    return true;
}

}  // namespace Platform::UI::Canvas
