#pragma once

namespace Platform::UI::Canvas {
class RectTransform;
}

namespace Hobnook::Gameplay::HUD {

class RectStretchExtensions {
public:
    // Anchors (0, 0) to (1, 1), pivot centred, no offsets: fills the parent.
    static void Stretch(Platform::UI::Canvas::RectTransform& rect);
};

}  // namespace Hobnook::Gameplay::HUD
