/*
 * Clamps the knob and derives the direction, both from the unclamped offset.
 */
#include "ui/screens/maps/editor/MapEditorJoystickMath.h"

#include <cmath>

namespace HN::UI::Screens {

using Platform::Engine::Vector2;

Vector2 MapEditorJoystickMath::KnobTranslation(const Vector2& offset) {
    const float squared = offset.x * offset.x + offset.y * offset.y;
    if (squared <= KnobRadius * KnobRadius) {
        return offset;
    }
    // An offset of (400, 0) is scaled by 0.21 to (84, 0).
    const float scale = KnobRadius / std::sqrt(squared);
    return {offset.x * scale, offset.y * scale};
}

Vector2 MapEditorJoystickMath::AxisFor(const Vector2& offset) {
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Written as a negation so that a NaN length gives zero too.
    if (!(length > DeadZone)) {
        return Vector2::Zero();
    }
    return {offset.x / length, -offset.y / length};
}

}  // namespace HN::UI::Screens
