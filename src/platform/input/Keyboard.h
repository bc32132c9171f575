#pragma once

#include <array>
#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/input/ButtonControl.h"
#include "platform/input/Key.h"

namespace Platform::Input {

class Keyboard {
public:
    const ButtonControl& operator[](Key key) const { return _keys[static_cast<int>(key)]; }
    ButtonControl& operator[](Key key) { return _keys[static_cast<int>(key)]; }
    bool AnyKeyPressedThisFrame() const;

    // Injection, applied at the next frame.
    void Press(Key key) { (*this)[key].Press(); }
    void Release(Key key) { (*this)[key].Release(); }

    // The text an input method is composing; empty when none.
    const std::string& CompositionString() const { return _composition; }
    void SetCompositionString(std::string composition);
    Platform::Engine::EngineEvent<const std::string&> CompositionChanged;

    void BeginFrame();

private:
    std::array<ButtonControl, static_cast<int>(Key::Count)> _keys;
    std::string _composition;
};

}  // namespace Platform::Input
