#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {

// The screen the UI is laid out on, in pixels with the origin at the bottom
// left. Headless, nothing measures it: the app (or a test) sets it. The safe
// area is the part free of notches and rounded corners; it follows the
// screen size until set. Main thread only.
class Screen {
public:
    static constexpr float DefaultWidth = 1500.0f;
    static constexpr float DefaultHeight = 700.0f;

    static float Width();
    static float Height();
    static Engine::Vector2 Size();
    static Engine::Rect SafeArea();
    static float Dpi();
    // Sizes below one pixel are raised to one; the safe area is clipped to the screen.
    static void Set(float width, float height);
    static void SetSafeArea(const Engine::Rect& safeArea);
    static void SetDpi(float dpi);
    // Back to the default size, a full safe area and 96 dpi.
    static void Reset();
};

}  // namespace Platform::UI::Canvas
