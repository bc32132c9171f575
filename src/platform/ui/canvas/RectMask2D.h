#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// Clips everything under its object to its rect: outside it nothing is drawn
// and no pointer hits.
class RectMask2D : public Engine::Component {};

}  // namespace Platform::UI::Canvas
