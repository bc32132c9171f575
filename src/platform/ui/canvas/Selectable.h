#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/canvas/Graphic.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::UI::Canvas {

enum class Transition : int { None = 0, ColorTint = 1 };

// A control the player can use: it takes input only while interactable,
// active and enabled, and allowed by the canvas groups over it.
class Selectable : public Engine::Component, public IPointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Engine::Handle<Graphic> targetGraphic;

    bool IsInteractable() const;
};

}  // namespace Platform::UI::Canvas
