#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/canvas/Selectable.h"

namespace Platform::UI::Canvas {

class RectTransform;

// A value between min and max set by code or by pressing and dragging along
// the slider from left to right. The fill rect's right anchor and the handle
// rect's anchors follow the value.
class Slider : public Selectable {
public:
    Engine::Handle<RectTransform> fillRect;
    Engine::Handle<RectTransform> handleRect;
    Engine::EngineEvent<float> onValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    float NormalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    bool OnPointerDown(PointerEventData& data) override;
    bool OnDrag(PointerEventData& data) override;

private:
    void Apply(float value, bool notify);
    void SetFromScreen(const PointerEventData& data);

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

}  // namespace Platform::UI::Canvas
