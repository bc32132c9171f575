/*
 * Turns pointer events on a button into a latched action: press and release only change the
 * image's colour, and the click alone reaches TouchInputPanel::Raise.
 */
#include "gameplay/player/TouchActionButton.h"

#include "gameplay/player/TouchInputPanel.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Gameplay::Player {

void TouchActionButton::Awake() {
    _image = GetComponent<Platform::UI::Canvas::Image>();
    if (_image != nullptr) {
        // Read once, so a colour given to the image after Awake is lost at the next release.
        _restColor = _image->color;
    }
}

bool TouchActionButton::OnPointerDown(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    if (_image != nullptr) {
        _image->color = PressedColor;
    }
    return true;
}

bool TouchActionButton::OnPointerUp(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    if (_image != nullptr) {
        _image->color = _restColor;
    }
    return true;
}

bool TouchActionButton::OnPointerClick(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    TouchInputPanel::Raise(action);
    return true;
}

}  // namespace Hobnook::Gameplay::Player
