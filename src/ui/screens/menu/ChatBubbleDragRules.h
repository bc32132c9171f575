#pragma once

#include "platform/engine/Vector2.h"

namespace HN::UI::Screens {

// The friends-chat bubble's drag: a press that moves less than 10 units is
// a tap; a longer one moves the bubble inside the safe area (never above 80
// from the top nor within 100 of the bottom) and on release it snaps 24
// units from the nearer side. Positions are the bubble's top-left corner in
// the safe element's units (y down).
class ChatBubbleDragRules {
public:
    static constexpr float TapDistance = 10.0f;
    static constexpr float TopMin = 80.0f;
    static constexpr float BottomReserve = 100.0f;
    static constexpr float SnapInset = 24.0f;

    struct Area {
        float safeWidth = 0.0f;
        float safeHeight = 0.0f;
        float bubbleWidth = 0.0f;
        float bubbleHeight = 0.0f;
    };

    static bool IsDrag(Platform::Engine::Vector2 delta);
    // Where the bubble goes for a move of delta from origin; origin itself while it is still a tap.
    static Platform::Engine::Vector2 DragPosition(Platform::Engine::Vector2 origin, Platform::Engine::Vector2 delta,
                                                  const Area& area);
    // The left edge after release: 24 from the side nearer the bubble's centre.
    static float SnapLeft(float left, const Area& area);
};

}  // namespace HN::UI::Screens
