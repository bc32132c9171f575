#pragma once

#include <string>

#include "platform/engine/Rect.h"
#include "platform/ui/canvas/Graphic.h"

namespace Platform::UI::Canvas {

// A texture by resource path (or one the game made), drawn through a UV rect.
class RawImage : public Graphic {
public:
    std::string texture;
    Engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Platform::UI::Canvas
