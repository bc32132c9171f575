#pragma once

namespace Hobnook::Core {

// The screen's safe rectangle in pixels, origin at the bottom left.
struct SafeRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct PixelMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const PixelMargins&) const = default;
};

struct CanvasMargins {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    bool operator==(const CanvasMargins&) const = default;
};

// How far the notch and rounded corners of a phone reach into the screen.
class SafeAreaMath {
public:
    // Zero off the phones or for an empty screen; each margin rounded to the
    // nearest pixel, halves to the even neighbour.
    static PixelMargins DisplayMargins(bool isPhone, int screenWidth, int screenHeight, SafeRect safeArea);
    // In canvas units: divided by the canvas scale factor when it is above 0.
    static CanvasMargins ForCanvas(PixelMargins margins, float scaleFactor);
};

}  // namespace Hobnook::Core
