/*
 * Draws a ratio as a fill by moving the anchors and offsets of the fill's rect.
 */
#include "ui/screens/collection/HNProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace HN::UI::Screens {

void HNProgressBar::SetRatio(float ratio) {
    Platform::UI::Canvas::RectTransform* fill = Fill.Get();
    if (fill == nullptr) {
        return;
    }
    // NaN and infinity count as empty; clamp alone would let NaN through.
    _ratio = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
    fill->SetAnchors({0.0f, 0.0f}, {_ratio, 1.0f});
    // On a bar 437.5 wide, ratio 0.02 gives a fill from 4 to 12.75; insetting the right edge would
    // leave only 0.75.
    const float right = _ratio >= NarrowRatio ? -Inset : Inset;
    fill->SetOffsetMin({Inset, Inset});
    fill->SetOffsetMax({right, -Inset});
}

void HNProgressBar::SetFillColor(Platform::Engine::Color color) {
    if (Platform::UI::Canvas::Image* image = FillImage.Get()) {
        image->color = color;
    }
}

}  // namespace HN::UI::Screens
