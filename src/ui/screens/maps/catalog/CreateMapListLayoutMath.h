#pragma once

#include <optional>

#include "platform/engine/Rect.h"

namespace HN::UI::Screens {

// The catalog's responsive sizes: a list that shows whole rows only, a
// preview panel that shrinks with the body, and the safe-area insets.
class CreateMapListLayoutMath {
public:
    static constexpr float RowHeight = 120.0f;
    static constexpr float RowSpacing = 20.0f;
    static constexpr float RowPitch = RowHeight + RowSpacing;
    static constexpr float PreviewDesignWidth = 438.0f;
    static constexpr float PreviewDesignHeight = 462.0f;
    static constexpr float SafeAreaPadding = 24.0f;

    struct Insets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    // At least one row, however short the body.
    static int VisibleRows(float bodyHeight);
    // Never taller than the body, and a whole number of rows.
    static float ListHeight(float bodyHeight);
    static float PreviewScale(float bodyHeight);
    // The screen's safe area (y upward from the bottom) in panel units of a
    // root width x height, padded; none for a root without a size.
    static std::optional<Insets> SafeAreaInsets(float rootWidth, float rootHeight, const Platform::Engine::Rect& safe,
                                                float screenWidth, float screenHeight);
};

}  // namespace HN::UI::Screens
