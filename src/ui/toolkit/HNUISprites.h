#pragma once

#include <memory>
#include <string>

namespace Platform::Render {
class Sprite;
}

namespace HN::UI {

// Rounded panels and discs drawn in code: one small white texture per radius,
// stretched by nine-slicing, so panels of any size share it. Kept per key
// until the caches are released. Main thread only.
class HNUISprites {
public:
    // A square of side 2r + 8 (r the radius rounded half to even, at least 2
    // when below 3) with borders r + 2; a ring of borderWidth when above 0.
    static std::shared_ptr<Platform::Render::Sprite> RoundedRect(float cornerRadius = 25.0f, float borderWidth = 0.0f);
    static std::shared_ptr<Platform::Render::Sprite> Circle(int radius = 32);
    // Signed distance from (px, py) to a w x h box at (0, 0) with corner radius r; negative inside.
    static float SdRoundBox(float px, float py, float w, float h, float r);
    // Coverage 0..1 at signed distance d: filled shape, or a ring of borderWidth inside the edge.
    static float Coverage(float distance, float borderWidth);
    // The radius the texture is drawn with.
    static int PixelRadius(float cornerRadius);
    static std::string RoundedRectKey(float cornerRadius, float borderWidth);
    static void ReleaseCacheReferences();
};

}  // namespace HN::UI
