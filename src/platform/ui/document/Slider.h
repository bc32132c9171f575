#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {

enum class SliderDirection : int { Horizontal = 0, Vertical = 1 };

// A value between low and high, set by code or by pressing and dragging along
// the slider (the pointer is captured while held). With whole numbers every
// value is rounded, as an integer slider does.
class Slider : public Element {
public:
    Slider();
    std::string TypeName() const override { return "Slider"; }

    float LowValue() const { return _low; }
    float HighValue() const { return _high; }
    // Swapped when given backwards; the value is kept inside.
    void SetRange(float low, float high);
    float Value() const { return _value; }
    int IntValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction) { _direction = direction; }
    // The dragger part; its left (or top) style follows the value in percent.
    Element& Thumb() { return *_thumb; }

    // (previous, new)
    Engine::EngineEvent<float, float> ValueChanged;

    bool ExecuteDefaultAction(Event& event) override;
    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

private:
    float Clean(float value) const;
    void Change(float value, bool notify);
    void PlaceThumb();
    void SetFromPosition(const Engine::Vector2& panelPoint);

    float _low = 0.0f;
    float _high = 10.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::Horizontal;
    Element* _thumb = nullptr;
};

}  // namespace Platform::UI::Document
