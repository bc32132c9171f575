#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// Clips everything under its object to its graphic's shape (its rect,
// headless); the masking graphic itself may be hidden.
class Mask : public Engine::Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace Platform::UI::Canvas
