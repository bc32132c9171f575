/*
 * Computes visible alpha: colour alpha 0.5 under group alpha 0.5 gives 0.25.
 */
#include "platform/ui/canvas/Graphic.h"

#include "platform/ui/canvas/CanvasGroup.h"

namespace Platform::UI::Canvas {

float Graphic::VisibleAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(GetGameObject());
}

}  // namespace Platform::UI::Canvas
