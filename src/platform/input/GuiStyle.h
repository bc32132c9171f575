#pragma once

#include "platform/engine/Color.h"

namespace Platform::Input {

enum class GuiAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How an immediate-mode control draws its text. Copy and change one to style a call.
struct GuiStyle {
    int fontSize = 0;  // 0: the default size
    bool bold = false;
    Platform::Engine::Color textColor = Platform::Engine::Color::White();
    bool richText = true;
    bool wordWrap = false;
    GuiAnchor alignment = GuiAnchor::UpperLeft;
};

}  // namespace Platform::Input
