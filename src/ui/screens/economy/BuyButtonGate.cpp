/*
 * The flag and the button's lock are separate: End clears the flag even for a null button or a
 * closed popup, and RestoreWhenIdle later unlocks a button that was left locked.
 */
#include "ui/screens/economy/BuyButtonGate.h"

#include "platform/ui/canvas/Button.h"

namespace HN::UI::Screens {

void BuyButtonGate::Begin(Platform::UI::Canvas::Button* button) {
    _running = true;
    if (button != nullptr) {
        button->interactable = false;
    }
}

void BuyButtonGate::End(Platform::UI::Canvas::Button* button, bool popupShown) {
    _running = false;
    if (button != nullptr && popupShown) {
        button->interactable = true;
    }
}

void BuyButtonGate::RestoreWhenIdle(Platform::UI::Canvas::Button* button) const {
    if (!_running && button != nullptr) {
        button->interactable = true;
    }
}

}  // namespace HN::UI::Screens
