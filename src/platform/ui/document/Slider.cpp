/*
 * A draggable value control that keeps its number, its thumb and its listeners in step. Setters,
 * attributes and pointer input pass through Change, which cleans the value, stores it, moves the
 * thumb and raises ValueChanged if asked and if the value differs. Pointer positions are first
 * turned into a fraction of the slider's length. A press captures the pointer, and moves and
 * releases count only while that capture holds.
 */
#include "platform/ui/document/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {

Slider::Slider() {
    SetFocusable(true);
    auto thumb = std::make_unique<Element>();
    thumb->SetName("Thumb");
    thumb->AddToClassList("slider-thumb");
    thumb->GetStyle().position = Position::Absolute;
    thumb->SetPickingMode(PickingMode::Ignore);
    _thumb = AddOwnPart(std::move(thumb));
    // Must follow the assignment of _thumb, which PlaceThumb dereferences.
    PlaceThumb();
}

void Slider::SetRange(float low, float high) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return;
    }
    _low = std::min(low, high);
    _high = std::max(low, high);
    // Passes the current value through the new limits: a value of 8 in a range cut to 0..5 becomes
    // 5 and raises ValueChanged.
    Change(_value, true);
}

int Slider::IntValue() const {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(_value));
}

void Slider::SetValue(float value) {
    Change(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Change(value, false);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Change(_value, true);
}

float Slider::Clean(float value) const {
    // A NaN or infinite request resolves to the current value, so Change sees no difference and
    // raises nothing.
    if (!std::isfinite(value)) {
        return _value;
    }
    value = std::clamp(value, _low, _high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Change(float value, bool notify) {
    const float clean = Clean(value);
    if (clean == _value) {
        // The thumb can need moving even when the value stays: 5 sits at 50% in 0..10 but at 25%
        // in 0..20.
        PlaceThumb();
        return;
    }
    const float previous = _value;
    _value = clean;
    // Placed before the event, so listeners find the value and the thumb already in agreement.
    PlaceThumb();
    if (notify) {
        ValueChanged.Raise(previous, _value);
    }
}

void Slider::PlaceThumb() {
    const float span = _high - _low;
    // When low equals high the span is 0; the thumb then sits at the start instead of dividing by
    // zero.
    const float fraction = span > 0.0f ? (_value - _low) / span : 0.0f;
    Style& style = _thumb->GetStyle();
    if (_direction == SliderDirection::Horizontal) {
        style.left = Length::Percent(fraction * 100.0f);
        // Clears the other axis, which may still hold a percentage from before a change of
        // direction.
        style.top = Length::Auto();
    } else {
        style.top = Length::Percent(fraction * 100.0f);
        style.left = Length::Auto();
    }
}

void Slider::SetFromPosition(const Engine::Vector2& panelPoint) {
    const Engine::Rect bound = WorldBound();
    const bool horizontal = _direction == SliderDirection::Horizontal;
    const float length = horizontal ? bound.width : bound.height;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0f)) {
        return;
    }
    const float along = horizontal ? panelPoint.x - bound.x : panelPoint.y - bound.y;
    // For a slider at x 100 and 200 wide, a pointer at x 150 gives 0.25, which is 2.5 in the range
    // 0..10. Dragging past either end stops at that end.
    const float fraction = std::clamp(along / length, 0.0f, 1.0f);
    SetValue(_low + fraction * (_high - _low));
}

bool Slider::ExecuteDefaultAction(Event& event) {
    switch (event.type) {
        case EventType::PointerDown:
            CapturePointer(event.pointerId);
            SetFromPosition(event.position);
            return true;
        case EventType::PointerMove:
            if (!HasPointerCapture(event.pointerId)) {
                return false;
            }
            SetFromPosition(event.position);
            return true;
        case EventType::PointerUp:
            if (!HasPointerCapture(event.pointerId)) {
                return false;
            }
            // The release point still counts as the last drag position, so it is applied before
            // the capture is given up.
            SetFromPosition(event.position);
            ReleasePointer(event.pointerId);
            return true;
        default:
            return false;
    }
}

std::optional<std::string> Slider::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "low-value" || key == "high-value") {
        float number = 0.0f;
        if (auto error = AttributeValues::ReadFloat(key, value, number)) {
            return error;
        }
        if (key == "low-value") {
            // A low value above the current high lifts the high with it, because SetRange would
            // otherwise swap the two. From 0..10, a low-value of 20 gives 20..20, and a high-value
            // of 50 then gives 20..50.
            SetRange(number, std::max(number, _high));
        } else {
            SetRange(std::min(_low, number), number);
        }
        return std::nullopt;
    }
    if (key == "value") {
        float number = 0.0f;
        if (auto error = AttributeValues::ReadFloat(key, value, number)) {
            return error;
        }
        // A value from an attribute is set without raising ValueChanged.
        SetValueWithoutNotify(number);
        return std::nullopt;
    }
    if (key == "whole-numbers") {
        bool whole = false;
        if (auto error = AttributeValues::ReadBool(key, value, whole)) {
            return error;
        }
        SetWholeNumbers(whole);
        return std::nullopt;
    }
    if (key == "direction") {
        if (value == "horizontal") {
            _direction = SliderDirection::Horizontal;
        } else if (value == "vertical") {
            _direction = SliderDirection::Vertical;
        } else {
            return "direction must be horizontal or vertical, not '" + value + "'";
        }
        PlaceThumb();
        return std::nullopt;
    }
    return Element::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
