#pragma once

#include "platform/engine/Vector2.h"

namespace HN::UI::Screens {

// The camera stick's geometry, in panel units: the knob follows the pointer
// up to 84 units from the pad's centre, and beyond a dead zone of 10 units
// the stick gives a unit direction with y turned to point up the screen.
class MapEditorJoystickMath {
public:
    static constexpr float KnobRadius = 84.0f;
    static constexpr float DeadZone = 10.0f;

    // offset: from the pad's centre, y down the screen.
    static Platform::Engine::Vector2 KnobTranslation(const Platform::Engine::Vector2& offset);
    // Zero within the dead zone (its edge included), else (dx, -dy) of length 1.
    static Platform::Engine::Vector2 AxisFor(const Platform::Engine::Vector2& offset);
};

}  // namespace HN::UI::Screens
