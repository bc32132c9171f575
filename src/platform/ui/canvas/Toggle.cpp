/*
 * Keeps the on/off state, the checkmark and the change event in step by sending each change
 * through Apply.
 */
#include "platform/ui/canvas/Toggle.h"

namespace Platform::UI::Canvas {

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    // Runs before the equality check, so repeating the current value still updates a checkmark
    // assigned later.
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(on);
    }
    if (on == _isOn) {
        return;
    }
    _isOn = on;
    if (notify) {
        onValueChanged.Raise(on);
    }
}

bool Toggle::OnPointerClick(PointerEventData& data) {
    (void)data;
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
    return true;
}

}  // namespace Platform::UI::Canvas
