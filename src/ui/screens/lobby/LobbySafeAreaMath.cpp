/*
 * Maps a safe area in screen pixels onto the root's own size as four margins, and picks the layout
 * flags from the root's size, not the screen's.
 */
#include "ui/screens/lobby/LobbySafeAreaMath.h"

#include <cmath>

namespace HN::UI::Screens {

std::optional<LobbySafeAreaMath::Result> LobbySafeAreaMath::Compute(const Platform::Engine::Rect& safeArea,
                                                                   float screenWidth, float screenHeight,
                                                                   float rootWidth, float rootHeight) {
    // Written as !(x > 0) so that a NaN screen size is refused along with zero and negative ones
    // before anything divides by it.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f) || std::isnan(rootWidth) || std::isnan(rootHeight)) {
        return std::nullopt;
    }
    Result result;
    result.margins.left = safeArea.x * rootWidth / screenWidth;
    result.margins.right = rootWidth * (screenWidth - (safeArea.x + safeArea.width)) / screenWidth;
    // With y counted upwards, the top margin is what remains above y + height.
    result.margins.top = rootHeight * (screenHeight - (safeArea.y + safeArea.height)) / screenHeight;
    result.margins.bottom = safeArea.y * rootHeight / screenHeight;
    result.compact = rootHeight < CompactBelowHeight;
    result.narrow = rootWidth < NarrowBelowWidth;
    return result;
}

}  // namespace HN::UI::Screens
