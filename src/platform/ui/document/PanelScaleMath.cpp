#include "platform/ui/document/PanelScaleMath.h"

#include <cmath>

#include "platform/ui/canvas/CanvasScaleMath.h"

namespace Platform::UI::Document {

float PanelScaleMath::ScaleFactor(const PanelSettings& settings, Engine::Vector2 screenSize) {
    if (settings.scaleMode == PanelScaleMode::ConstantPixelSize) {
        return settings.scale > 0.0f && std::isfinite(settings.scale) ? settings.scale : 1.0f;
    }
    // A panel scales with the screen exactly as a canvas does.
    return Canvas::CanvasScaleMath::ScaleWithScreenSize(screenSize, settings.referenceResolution,
                                                        settings.screenMatchMode, settings.match);
}

}  // namespace Platform::UI::Document
