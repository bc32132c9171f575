#pragma once

#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/ui/driver/UiLayerRules.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Document {
class Element;
}

namespace Platform::UI {

// Drives the screens by name, as a person would: find "StartButton", click
// it, see that "Popup" is shown. Names are looked up first among the
// elements of the active documents (top document first), then among the
// active canvas objects. A click lands on the screen at the centre of the
// named thing and goes to whatever lies on top there, so a button under a
// popup does not get it. For tests and automation; main thread only.
class UiDriver {
public:
    // A document element by name, top document first; null when none has it.
    static Document::Element* FindElement(const std::string& name);
    // An active canvas object (one with a rect transform) by name, or null.
    static Engine::GameObject* FindCanvasObject(const std::string& name);

    // On screen: a document element that is displayed, visible, not faded
    // out and laid out in an active document, or an active canvas object
    // that is not faded out by its canvas groups.
    static bool IsShown(const std::string& name);
    // The centre of the named thing in screen pixels (origin bottom left).
    static std::optional<Engine::Vector2> ScreenCentre(const std::string& name);
    // The text the named thing shows: a document label, button or text
    // field's value, or the first canvas text on the object or under it.
    static std::optional<std::string> TextOf(const std::string& name);

    // Clicks at the centre of the named thing when it is shown; the layer
    // that took the click, or None when nothing shown has the name.
    static UiLayer Click(const std::string& name);
    // Clicks the named text field and types into it, as the keyboard would.
    // False when the click did not leave that field focused (covered,
    // disabled, not a field).
    static bool Type(const std::string& name, const std::string& text);
    // Presses Enter in the named field while it is focused. False otherwise.
    static bool PressEnter(const std::string& name);
};

}  // namespace Platform::UI
