#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {

// A plain outline drawn around its object's graphic.
class Outline : public Engine::Component {
public:
    Engine::Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

}  // namespace Platform::UI::Canvas
