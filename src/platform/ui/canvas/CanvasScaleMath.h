#pragma once

#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Screen pixels per canvas unit.
class CanvasScaleMath {
public:
    // With screen size: width against height weighed by match (0 width, 1
    // height) in log space; Expand fits the reference inside the screen,
    // Shrink covers it. 1 for a degenerate screen or reference.
    static float ScaleWithScreenSize(Engine::Vector2 screen, Engine::Vector2 reference, ScreenMatchMode mode,
                                     float match);
};

}  // namespace Platform::UI::Canvas
