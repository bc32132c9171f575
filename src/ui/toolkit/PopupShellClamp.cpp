/*
 * Works out how much canvas room a popup has and shrinks the panel to fit it. The logical size
 * comes from the canvas rect, the screen or the reference, depending on which of them are usable,
 * and the clamp then takes a margin off each side. Both functions work only on their arguments and
 * keep no state.
 */
#include "ui/toolkit/PopupShellClamp.h"

#include <algorithm>
#include <cmath>

namespace HN::UI {

using Platform::Engine::Vector2;

namespace {

bool IsValid(Vector2 size) { return size.x > 0.0f && size.y > 0.0f; }

}  // namespace

Vector2 PopupShellClamp::ResolveLogicalCanvasSize(Vector2 canvas, Vector2 reference, Vector2 screen) {
    if (!IsValid(reference)) {
        return IsValid(canvas) ? canvas : Vector2{0.0f, 0.0f};
    }
    // A rect that already differs from the pixel size has had the scaler applied.
    const bool scaled = std::fabs(canvas.x - screen.x) >= 1.5f || std::fabs(canvas.y - screen.y) >= 1.5f;
    if (IsValid(canvas) && (!IsValid(screen) || scaled)) {
        return canvas;
    }
    if (!IsValid(screen)) {
        return reference;
    }
    // The smaller ratio wins: 2400x1080 over 1500x700 gives min(1.6, 1.543), so the logical canvas
    // is about 1555.6x700.
    const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
    if (scale <= 0.0f) {
        return reference;
    }
    return {screen.x / scale, screen.y / scale};
}

Vector2 PopupShellClamp::ClampPanelSize(Vector2 panel, Vector2 canvas, Vector2 reference, Vector2 screen,
                                        float margin) {
    const Vector2 logical = ResolveLogicalCanvasSize(canvas, reference, screen);
    if (logical.x <= 0.0f || logical.y <= 0.0f) {
        return panel;
    }
    const float maxWidth = logical.x - 2.0f * margin;
    const float maxHeight = logical.y - 2.0f * margin;
    if (maxWidth <= 0.0f || maxHeight <= 0.0f) {
        return panel;
    }
    return {std::min(panel.x, maxWidth), std::min(panel.y, maxHeight)};
}

}  // namespace HN::UI
