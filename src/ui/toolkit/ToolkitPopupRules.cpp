/*
 * Works out the numbers and paths a document-hosted popup needs, as pure functions of their
 * arguments. The view feeds in screen, sprite and order values and writes the results to its
 * elements. Input without a usable size gives no insets or the screen's centre.
 */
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
    // With a root 1556 wide, a screen 2400 wide and x = 100, left is 1556 x 100 / 2400 + 24 =
    // 88.83.
    insets.left = w * safe.x / screenWidth + SafeMargin;
    insets.right = w * (screenWidth - (safe.x + safe.width)) / screenWidth + SafeMargin;
    // The safe area is measured from the bottom, so the top inset is what remains above its upper
    // edge.
    insets.top = h * (screenHeight - (safe.y + safe.height)) / screenHeight + SafeMargin;
    insets.bottom = h * safe.y / screenHeight + SafeMargin;
    return insets;
}

float ToolkitPopupRules::RevealScale(float alpha, bool scaleReveal) {
    if (!scaleReveal) {
        return 1.0f;
    }
    // std::clamp would let NaN through, so NaN counts as fully faded and gives 0.8.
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

std::string ToolkitPopupRules::PopupTemplatePath(std::string_view tree) {
    if (tree.find('/') != std::string_view::npos) {
        return std::string(tree);
    }
    return RowTemplatePath(tree);
}

std::string ToolkitPopupRules::RowTemplatePath(std::string_view name) {
    return std::string(SocialProgressionFolder) + std::string(name);
}

Platform::Engine::Vector2 ToolkitPopupRules::ScreenCenter(const Platform::Engine::Rect& element,
                                                          const Platform::Engine::Rect& tree,
                                                          Platform::Engine::Vector2 screen) {
    // Written as a negated test so that a NaN size also takes this branch.
    if (!(tree.width > 0.0f) || !(tree.height > 0.0f)) {
        return {screen.x * 0.5f, screen.y * 0.5f};
    }
    const float x = (element.XMin() + element.width / 2.0f - tree.XMin()) / tree.width * screen.x;
    // Panel y runs down and screen y runs up, hence the 1 minus the fraction.
    const float y = (1.0f - (element.YMin() + element.height / 2.0f - tree.YMin()) / tree.height) * screen.y;
    return {x, y};
}

}  // namespace HN::UI
