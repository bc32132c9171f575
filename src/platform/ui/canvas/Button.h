#pragma once

#include "platform/engine/EngineEvent.h"
#include "platform/ui/canvas/Selectable.h"

namespace Platform::UI::Canvas {

// Runs its click listeners when clicked while interactable.
class Button : public Selectable {
public:
    Engine::EngineEvent<> onClick;

    // As a click would: nothing when not interactable. True when it ran.
    bool Press();
    bool OnPointerClick(PointerEventData& data) override;
};

}  // namespace Platform::UI::Canvas
