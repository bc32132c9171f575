/*
 * Merges the keyboard and the touch panel into one set of control values per Tick. Tick chooses a
 * path by whether a keyboard is present, and both paths overwrite the move axis and all the action
 * flags, so no press carries over from the tick before. Panel taps are taken with Consume, so a
 * tap is used up only when that call is reached.
 */
#include "gameplay/player/KeyboardPlayerInput.h"

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/player/TouchInputPanel.h"
#include "platform/input/InputSystem.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector2;
using Platform::Input::Key;
using Platform::Input::Keyboard;

namespace {

bool Held(const Keyboard& keyboard, Key key) {
    return keyboard[key].IsPressed();
}

bool PressedNow(const Keyboard& keyboard, Key key) {
    return keyboard[key].WasPressedThisFrame();
}

// The key, or else the panel's latch; the latch is kept when the key fired.
bool KeyOrLatch(const Keyboard& keyboard, Key key, TouchInputPanel* panel, TouchAction action) {
    if (PressedNow(keyboard, key)) {
        return true;
    }
    return panel != nullptr && panel->Consume(action);
}

Vector2 PanelAxis(const TouchInputPanel* panel) {
    if (panel == nullptr) {
        return Vector2::Zero();
    }
    return Kitchen::KitchenGameplayMath::ApplyAnalogDeadzone(panel->MoveAxis, KeyboardPlayerInput::JoystickDeadzone);
}

}  // namespace

void KeyboardPlayerInput::Tick() {
    TouchInputPanel* panel = TouchInputPanel::Instance();
    if (const Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent()) {
        TickWithKeyboard(*keyboard, panel);
    } else {
        TickPanelOnly(panel);
    }
}

void KeyboardPlayerInput::TickWithKeyboard(const Keyboard& keyboard, TouchInputPanel* panel) {
    const float x = (Held(keyboard, Key::D) ? 1.0f : 0.0f) - (Held(keyboard, Key::A) ? 1.0f : 0.0f);
    const float y = (Held(keyboard, Key::W) ? 1.0f : 0.0f) - (Held(keyboard, Key::S) ? 1.0f : 0.0f);
    Vector2 axis(x, y);
    // W and D together give (1, 1), which is scaled to about (0.71, 0.71), so a diagonal is no
    // faster than a straight move.
    if (axis.SqrMagnitude() > 1.0f) {
        axis = axis.Normalized();
    }
    // Opposite keys cancel to zero, so holding A and D lets the joystick steer just as no keys
    // would.
    if (axis.SqrMagnitude() < 1e-10f && panel != nullptr) {
        axis = PanelAxis(panel);
    }
    _move = axis;
    _interact = KeyOrLatch(keyboard, Key::F, panel, TouchAction::Interact);
    _chop = KeyOrLatch(keyboard, Key::E, panel, TouchAction::Chop);
    _dash = KeyOrLatch(keyboard, Key::Space, panel, TouchAction::Dash);
    _throw = KeyOrLatch(keyboard, Key::Q, panel, TouchAction::Throw);
    _swap = KeyOrLatch(keyboard, Key::C, panel, TouchAction::Swap);
}

void KeyboardPlayerInput::TickPanelOnly(TouchInputPanel* panel) {
    // Without a panel this gives a zero axis, and the null checks below leave the actions false.
    _move = PanelAxis(panel);
    _interact = panel != nullptr && panel->Consume(TouchAction::Interact);
    _chop = panel != nullptr && panel->Consume(TouchAction::Chop);
    _dash = panel != nullptr && panel->Consume(TouchAction::Dash);
    _throw = panel != nullptr && panel->Consume(TouchAction::Throw);
    _swap = panel != nullptr && panel->Consume(TouchAction::Swap);
}

}  // namespace Hobnook::Gameplay::Player
