#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// Something drawn on a canvas: a colour, a material and whether pointer
// raycasts may hit it. Headless, a graphic only keeps its state.
class Graphic : public Engine::Component {
public:
    Engine::Color color = Engine::Color::White();
    bool raycastTarget = true;
    std::string material;  // resource path; empty for the default

    // The colour's alpha times every canvas group over the graphic.
    float VisibleAlpha() const;
};

}  // namespace Platform::UI::Canvas
