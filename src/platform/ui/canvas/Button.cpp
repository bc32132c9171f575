#include "platform/ui/canvas/Button.h"

namespace Platform::UI::Canvas {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Raise();
    return true;
}

bool Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    Press();
    return true;  // a disabled button still swallows the click
}

}  // namespace Platform::UI::Canvas
