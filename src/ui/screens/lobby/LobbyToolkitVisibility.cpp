/*
 * Switches a document element through its display style: SetActive writes flex or none and marks
 * that property as written, and IsActive counts flex alone as active.
 */
#include "ui/screens/lobby/LobbyToolkitVisibility.h"

#include "platform/ui/document/Element.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;

void LobbyToolkitVisibility::SetActive(Doc::Element* element, bool active) {
    if (element == nullptr) {
        return;
    }
    element->GetStyle().display = active ? Doc::Display::Flex : Doc::Display::None;
    element->MarkStyleWritten("display");
}

bool LobbyToolkitVisibility::IsActive(const Doc::Element* element) {
    return element != nullptr && element->GetStyle().display == Doc::Display::Flex;
}

}  // namespace HN::UI::Screens
