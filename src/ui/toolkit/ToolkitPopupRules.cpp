#include "ui/toolkit/ToolkitPopupRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI {

std::optional<ToolkitPopupRules::Insets> ToolkitPopupRules::SafeInsets(float w, float h, float screenWidth,
                                                                       float screenHeight, const PixelRect& safe) {
    if (!std::isfinite(w) || !std::isfinite(h) || screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return std::nullopt;
    }
    Insets insets;
    insets.left = w * safe.x / screenWidth + SafeMargin;
    insets.right = w * (screenWidth - (safe.x + safe.width)) / screenWidth + SafeMargin;
    insets.top = h * (screenHeight - (safe.y + safe.height)) / screenHeight + SafeMargin;
    insets.bottom = h * safe.y / screenHeight + SafeMargin;
    return insets;
}

float ToolkitPopupRules::RevealScale(float alpha, bool scaleReveal) {
    if (!scaleReveal) {
        return 1.0f;
    }
    const float clamped = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    return 0.8f + 0.2f * clamped;
}

int ToolkitPopupRules::SkinSliceMargin(float spriteWidth, float spriteHeight) {
    const double margin = std::min(0.4 * std::min(spriteWidth, spriteHeight), 20.0);
    return static_cast<int>(std::nearbyint(margin));
}

int ToolkitPopupRules::DocumentSortOrder(std::optional<int> stackOrder, std::optional<int> canvasOrder) {
    if (stackOrder) {
        return *stackOrder;
    }
    return canvasOrder.value_or(DefaultSortOrder);
}

}  // namespace HN::UI
