/*
 * Makes a rect fill its parent: the anchors go to the corners first, then zero offsets, measured
 * from those anchors, remove any margin.
 */
#include "gameplay/presentation/hud/RectStretchExtensions.h"

#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::HUD {

void RectStretchExtensions::Stretch(Platform::UI::Canvas::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

}  // namespace Hobnook::Gameplay::HUD
