/*
 * Computes the main menu's badge, width classes and margins from plain numbers, keeping no state
 * between calls.
 */
#include "ui/screens/menu/MainMenuLayoutRules.h"

namespace HN::UI::Screens {

MainMenuLayoutRules::Badge MainMenuLayoutRules::UnreadBadge(int count) {
    Badge badge;
    // A count of 0 or less still gets a text; only the flag hides it.
    badge.visible = count > 0;
    badge.text = count > BadgeCap ? std::to_string(BadgeCap) + "+" : std::to_string(count);
    return badge;
}

MainMenuLayoutRules::WidthClasses MainMenuLayoutRules::ResolveClasses(float width, float height) {
    WidthClasses classes;
    // Strict comparisons: 1300 x 620 gets neither class, while a width of 999 gets both.
    classes.compact = height < CompactHeight || width < CompactWidth;
    classes.narrow = width < NarrowWidth;
    return classes;
}

MainMenuLayoutRules::Margins MainMenuLayoutRules::SafeMargins(float width, float height, float safeX, float safeY,
                                                              float safeW, float safeH, float screenW,
                                                              float screenH) {
    Margins margins;
    // Avoids dividing by zero; the margins stay 0.
    if (screenW <= 0.0f || screenH <= 0.0f) {
        return margins;
    }
    // With a view 1000 wide, 2000 screen pixels and safeX 100, left is 50.
    margins.left = width * safeX / screenW;
    margins.right = width * (screenW - (safeX + safeW)) / screenW;
    margins.top = height * (screenH - (safeY + safeH)) / screenH;
    margins.bottom = height * safeY / screenH;
    return margins;
}

}  // namespace HN::UI::Screens
