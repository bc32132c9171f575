/*
 * Makes a text focusable and raises Clicked for a click or a navigation submit.
 */
#include "platform/ui/document/Button.h"

namespace Platform::UI::Document {

Button::Button() {
    SetFocusable(true);
}

// Delegates to the default constructor, which makes this button focusable too.
Button::Button(std::string text) : Button() {
    SetText(std::move(text));
}

bool Button::ExecuteDefaultAction(Event& event) {
    if (event.type == EventType::Click || event.type == EventType::NavigationSubmit) {
        Clicked.Raise();
        return true;
    }
    return false;
}

}  // namespace Platform::UI::Document
