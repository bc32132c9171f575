/*
 * Turns a safe rectangle into margins, first in whole pixels and then in canvas units. The right
 * and top margins are what remains of the screen beyond the rectangle's far edges.
 */
#include "core/SafeAreaMath.h"

#include <cmath>

namespace Hobnook::Core {

namespace {

// 10.5 gives 10 and 11.5 gives 12. Since floor is used, a negative half works too: -0.5 has the
// lower neighbour -1, which is odd, so the result is 0.
int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return static_cast<int>(floor) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<int>(floor);
    }
    const int lower = static_cast<int>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

}  // namespace

PixelMargins SafeAreaMath::DisplayMargins(bool isPhone, int screenWidth, int screenHeight,
                                          SafeRect safeArea) {
    if (!isPhone || screenWidth <= 0 || screenHeight <= 0) {
        return {};
    }
    PixelMargins margins;
    margins.left = RoundHalfEven(safeArea.x);
    margins.right =
        RoundHalfEven(static_cast<double>(screenWidth) - (static_cast<double>(safeArea.x) + safeArea.width));
    margins.bottom = RoundHalfEven(safeArea.y);
    margins.top = RoundHalfEven(static_cast<double>(screenHeight) -
                                (static_cast<double>(safeArea.y) + safeArea.height));
    return margins;
}

CanvasMargins SafeAreaMath::ForCanvas(PixelMargins margins, float scaleFactor) {
    // A scale of 0 or below counts as 1, which avoids a division by zero and flipped signs.
    const float divisor = scaleFactor > 0 ? scaleFactor : 1.0f;
    return CanvasMargins{margins.top / divisor, margins.left / divisor, margins.bottom / divisor,
                         margins.right / divisor};
}

}  // namespace Hobnook::Core
