#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// Lets pointer raycasts hit the graphics of its canvas; disable it to make a
// whole canvas let pointers through.
class GraphicRaycaster : public Engine::Component {};

}  // namespace Platform::UI::Canvas
