#include "platform/input/InputSystem.h"

#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {
InputSystem* s_current = nullptr;
}

InputSystem::InputSystem() : _previous(s_current) {
    s_current = this;
}

InputSystem::InputSystem(Platform::Engine::Runtime& runtime) : InputSystem() {
    _runtime = &runtime;
    _hookId =
        runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart, "input", [this] { BeginFrame(); });
}

InputSystem::~InputSystem() {
    if (_runtime != nullptr && Platform::Engine::Runtime::Current() == _runtime) {
        _runtime->RemoveFrameHook(_hookId);
    }
    if (s_current == this) {
        s_current = _previous;
    }
}

InputSystem* InputSystem::Current() {
    return s_current;
}

Keyboard* InputSystem::KeyboardIfPresent() {
    return s_current != nullptr && s_current->_keyboardPresent ? &s_current->_keyboard : nullptr;
}

Mouse* InputSystem::MouseIfPresent() {
    return s_current != nullptr && s_current->_mousePresent ? &s_current->_mouse : nullptr;
}

Touchscreen* InputSystem::TouchscreenIfPresent() {
    return s_current != nullptr && s_current->_touchscreenPresent ? &s_current->_touchscreen : nullptr;
}

Pen* InputSystem::PenIfPresent() {
    return s_current != nullptr && s_current->_penPresent ? &s_current->_pen : nullptr;
}

Gamepad* InputSystem::GamepadIfPresent() {
    return s_current != nullptr && s_current->_gamepadPresent ? &s_current->_gamepad : nullptr;
}

void InputSystem::SetScreenKeyboard(bool visible, float heightPixels) {
    _screenKeyboardVisible = visible;
    _screenKeyboardHeight = heightPixels > 0.0f ? heightPixels : 0.0f;
}

void InputSystem::BeginFrame() {
    _keyboard.BeginFrame();
    _mouse.BeginFrame();
    _touchscreen.BeginFrame();
    _pen.BeginFrame();
    _gamepad.BeginFrame();
}

}  // namespace Platform::Input
