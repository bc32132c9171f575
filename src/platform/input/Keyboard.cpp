#include "platform/input/Keyboard.h"

#include <utility>

namespace Platform::Input {

bool Keyboard::AnyKeyPressedThisFrame() const {
    for (const ButtonControl& key : _keys) {
        if (key.WasPressedThisFrame()) {
            return true;
        }
    }
    return false;
}

void Keyboard::SetCompositionString(std::string composition) {
    if (composition == _composition) {
        return;
    }
    _composition = std::move(composition);
    CompositionChanged.Raise(_composition);
}

void Keyboard::BeginFrame() {
    for (ButtonControl& key : _keys) {
        key.BeginFrame();
    }
}

}  // namespace Platform::Input
