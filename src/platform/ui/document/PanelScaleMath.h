#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::UI::Document {

// Screen pixels per panel unit.
class PanelScaleMath {
public:
    // 1 for a degenerate screen or reference size, so coordinates stay finite.
    static float ScaleFactor(const PanelSettings& settings, Engine::Vector2 screenSize);
};

}  // namespace Platform::UI::Document
