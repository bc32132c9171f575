/*
 * Nothing is cached here, so a changed flag counts at the next query.
 */
#include "platform/ui/canvas/Selectable.h"

#include "platform/ui/canvas/CanvasGroup.h"

namespace Platform::UI::Canvas {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

}  // namespace Platform::UI::Canvas
