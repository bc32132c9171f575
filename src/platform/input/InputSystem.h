#pragma once

#include <cstdint>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Pen.h"
#include "platform/input/Touchscreen.h"

namespace Platform::Engine {
class Runtime;
}

namespace Platform::Input {

// Every input device, its presence, and the on-screen keyboard. Nothing is
// read from hardware: tests and the app's driver inject presses, moves and
// touches, and each frame's start applies them. One system is current at a
// time (Current()). An absent device is null through the *IfPresent lookups,
// so callers read it as not pressed.
class InputSystem {
public:
    // Stepped by hand with BeginFrame.
    InputSystem();
    // Stepped at the start of every frame of the runtime.
    explicit InputSystem(Platform::Engine::Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();
    static Keyboard* KeyboardIfPresent();
    static Mouse* MouseIfPresent();
    static Touchscreen* TouchscreenIfPresent();
    static Pen* PenIfPresent();
    static Gamepad* GamepadIfPresent();

    Keyboard& GetKeyboard() { return _keyboard; }
    Mouse& GetMouse() { return _mouse; }
    Touchscreen& GetTouchscreen() { return _touchscreen; }
    Pen& GetPen() { return _pen; }
    Gamepad& GetGamepad() { return _gamepad; }

    // Desktop defaults: keyboard and mouse present, the rest absent.
    bool KeyboardPresent() const { return _keyboardPresent; }
    bool MousePresent() const { return _mousePresent; }
    bool TouchscreenPresent() const { return _touchscreenPresent; }
    bool PenPresent() const { return _penPresent; }
    bool GamepadPresent() const { return _gamepadPresent; }
    void SetKeyboardPresent(bool present) { _keyboardPresent = present; }
    void SetMousePresent(bool present) { _mousePresent = present; }
    void SetTouchscreenPresent(bool present) { _touchscreenPresent = present; }
    void SetPenPresent(bool present) { _penPresent = present; }
    void SetGamepadPresent(bool present) { _gamepadPresent = present; }

    // The on-screen keyboard: whether it shows and how many pixels it covers.
    bool ScreenKeyboardVisible() const { return _screenKeyboardVisible; }
    float ScreenKeyboardHeight() const { return _screenKeyboardVisible ? _screenKeyboardHeight : 0.0f; }
    void SetScreenKeyboard(bool visible, float heightPixels);

    // Applies everything injected since the previous frame.
    void BeginFrame();

private:
    Keyboard _keyboard;
    Mouse _mouse;
    Touchscreen _touchscreen;
    Pen _pen;
    Gamepad _gamepad;
    bool _keyboardPresent = true;
    bool _mousePresent = true;
    bool _touchscreenPresent = false;
    bool _penPresent = false;
    bool _gamepadPresent = false;
    bool _screenKeyboardVisible = false;
    float _screenKeyboardHeight = 0.0f;
    Platform::Engine::Runtime* _runtime = nullptr;
    std::uint64_t _hookId = 0;
    InputSystem* _previous = nullptr;
};

}  // namespace Platform::Input
