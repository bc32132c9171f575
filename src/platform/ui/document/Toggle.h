#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/TextElement.h"

namespace Platform::UI::Document {

// An on/off box with a label text; a click flips it.
class Toggle : public TextElement {
public:
    Toggle();
    std::string TypeName() const override { return "Toggle"; }

    bool Value() const { return _value; }
    // Raises ValueChanged when the value changes.
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value) { _value = value; }
    // (previous, new)
    Engine::EngineEvent<bool, bool> ValueChanged;

    bool ExecuteDefaultAction(Event& event) override;
    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

private:
    bool _value = false;
};

}  // namespace Platform::UI::Document
