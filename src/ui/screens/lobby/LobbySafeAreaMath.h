#pragma once

#include <optional>

#include "platform/engine/Rect.h"

namespace HN::UI::Screens {

// Where the lobby's "safe-area" element sits inside its root: the device safe
// area (pixels, origin bottom left) mapped onto the root's resolved size, and
// the layout classes the root takes on small panels. Pure.
class LobbySafeAreaMath {
public:
    static constexpr float CompactBelowHeight = 650.0f;
    static constexpr float NarrowBelowWidth = 760.0f;

    struct Margins {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    struct Result {
        Margins margins;
        bool compact = false;
        bool narrow = false;
    };

    // None when the screen has no positive size or the root is not laid out
    // (a size that is not a number).
    static std::optional<Result> Compute(const Platform::Engine::Rect& safeArea, float screenWidth,
                                         float screenHeight, float rootWidth, float rootHeight);
};

}  // namespace HN::UI::Screens
