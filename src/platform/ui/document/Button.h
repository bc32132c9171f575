#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/TextElement.h"

namespace Platform::UI::Document {

// A clickable text. Clicked runs for a click that reached the button while it
// is enabled, unless a handler prevented the default action.
class Button : public TextElement {
public:
    Button();
    explicit Button(std::string text);
    std::string TypeName() const override { return "Button"; }

    Engine::EngineEvent<> Clicked;

    bool ExecuteDefaultAction(Event& event) override;
};

}  // namespace Platform::UI::Document
