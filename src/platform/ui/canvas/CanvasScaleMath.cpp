/*
 * Turns a screen size and a reference size into one scale factor, from the ratios of their widths
 * and heights and the match mode.
 */
#include "platform/ui/canvas/CanvasScaleMath.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI::Canvas {

float CanvasScaleMath::ScaleWithScreenSize(Engine::Vector2 screen, Engine::Vector2 reference,
                                           ScreenMatchMode mode, float match) {
    // Testing for "not all positive" also sends a NaN side here, which a plain "<= 0" test would
    // let through.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // The clamp alone would pass a NaN match on into the result.
    const float weight = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at weight 0.5 give exp2(0) = 1,
    // where a plain average gives 1.25.
    return std::exp2(std::log2(byWidth) * (1.0f - weight) + std::log2(byHeight) * weight);
}

}  // namespace Platform::UI::Canvas
