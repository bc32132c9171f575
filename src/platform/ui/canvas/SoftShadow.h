#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// A soft drop shadow under its object's graphic.
class SoftShadow : public Engine::Component {
public:
    float size = 10.0f;
    float spread = 0.0f;
    float offsetAngle = 270.0f;  // degrees, 270 straight down
    float offsetDistance = 4.0f;
    Engine::Color color{0.0f, 0.0f, 0.0f, 0.5f};
    bool inset = false;
    bool ignoreCasterColor = false;
    bool useCasterAlpha = true;
};

}  // namespace Platform::UI::Canvas
