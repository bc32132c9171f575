#pragma once

#include "platform/input/ButtonControl.h"

namespace Platform::Input {

// A gamepad's face buttons, named by their place.
class Gamepad {
public:
    ButtonControl& ButtonEast() { return _east; }
    ButtonControl& ButtonSouth() { return _south; }
    const ButtonControl& ButtonEast() const { return _east; }
    const ButtonControl& ButtonSouth() const { return _south; }

    void BeginFrame() {
        _east.BeginFrame();
        _south.BeginFrame();
    }

private:
    ButtonControl _east;
    ButtonControl _south;
};

}  // namespace Platform::Input
