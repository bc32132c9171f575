/*
 * Works out the catalog's row count, list height, preview scale and safe-area margins from sizes
 * in panel units or pixels. A size that is not usable gets a fallback instead of reaching the
 * arithmetic.
 */
#include "ui/screens/maps/catalog/CreateMapListLayoutMath.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Screens {

namespace {

// Refuses NaN and infinity as well as 0 and below, which keeps them from the cast to int in
// VisibleRows.
bool IsUsable(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

int CreateMapListLayoutMath::VisibleRows(float bodyHeight) {
    if (!IsUsable(bodyHeight)) {
        return 1;
    }
    // Rows have one gap fewer than their number, so one gap is added before dividing: 260 + 20 is
    // two pitches of 140, while 259 gives one row.
    return std::max(static_cast<int>(std::floor((bodyHeight + RowSpacing) / RowPitch)), 1);
}

float CreateMapListLayoutMath::ListHeight(float bodyHeight) {
    const int rows = VisibleRows(bodyHeight);
    const float wholeRows = static_cast<float>(rows) * RowHeight + static_cast<float>(rows - 1) * RowSpacing;
    return IsUsable(bodyHeight) ? std::min(bodyHeight, wholeRows) : 0.0f;
}

float CreateMapListLayoutMath::PreviewScale(float bodyHeight) {
    return IsUsable(bodyHeight) ? std::min(bodyHeight / PreviewDesignHeight, 1.0f) : 1.0f;
}

std::optional<CreateMapListLayoutMath::Insets> CreateMapListLayoutMath::SafeAreaInsets(
    float rootWidth, float rootHeight, const Platform::Engine::Rect& safe, float screenWidth, float screenHeight) {
    if (!IsUsable(rootWidth) || !IsUsable(rootHeight)) {
        return std::nullopt;
    }
    const float width = std::max(screenWidth, 1.0f);
    const float height = std::max(screenHeight, 1.0f);
    Insets insets;
    insets.left = rootWidth * safe.x / width + SafeAreaPadding;
    insets.right = rootWidth * (screenWidth - (safe.x + safe.width)) / width + SafeAreaPadding;
    // The safe area's y runs upward, so the top margin is what lies above its upper edge.
    insets.top = rootHeight * (screenHeight - (safe.y + safe.height)) / height + SafeAreaPadding;
    insets.bottom = rootHeight * safe.y / height + SafeAreaPadding;
    return insets;
}

}  // namespace HN::UI::Screens
