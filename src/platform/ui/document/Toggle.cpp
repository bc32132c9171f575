/*
 * Flips a focusable on/off value on a click or a navigation submit and raises ValueChanged with
 * the old and new value.
 */
#include "platform/ui/document/Toggle.h"

#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {

Toggle::Toggle() {
    SetFocusable(true);
}

void Toggle::SetValue(bool value) {
    if (value == _value) {
        return;
    }
    const bool previous = _value;
    _value = value;
    ValueChanged.Raise(previous, value);
}

bool Toggle::ExecuteDefaultAction(Event& event) {
    if (event.type == EventType::Click || event.type == EventType::NavigationSubmit) {
        SetValue(!_value);
        return true;
    }
    return false;
}

std::optional<std::string> Toggle::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "value") {
        // Read straight into the field and not through SetValue, so a template's starting value
        // raises no ValueChanged.
        return AttributeValues::ReadBool(key, value, _value);
    }
    return TextElement::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
