#pragma once

namespace Platform::UI::Document {
class Element;
}

namespace HN::UI::Screens {

// Shows and hides document elements through their display style, the way
// every lobby and menu widget does it.
class LobbyToolkitVisibility {
public:
    // Display flex when active, none otherwise; nothing for no element.
    static void SetActive(Platform::UI::Document::Element* element, bool active);
    // Displayed by its own style (parents aside); false for no element.
    static bool IsActive(const Platform::UI::Document::Element* element);
};

}  // namespace HN::UI::Screens
