#include "platform/ui/document/PanelScaleMath.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI::Document {

float PanelScaleMath::ScaleFactor(const PanelSettings& settings, Engine::Vector2 screenSize) {
    if (settings.scaleMode == PanelScaleMode::ConstantPixelSize) {
        return settings.scale > 0.0f && std::isfinite(settings.scale) ? settings.scale : 1.0f;
    }
    const Engine::Vector2 reference = settings.referenceResolution;
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / reference.x;
    const float byHeight = screenSize.y / reference.y;
    switch (settings.screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend in log space, so a 2x-wide and a 2x-tall screen weigh the same.
    const float match = std::isfinite(settings.match) ? std::clamp(settings.match, 0.0f, 1.0f) : 0.0f;
    const float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
    return std::exp2(logScale);
}

}  // namespace Platform::UI::Document
