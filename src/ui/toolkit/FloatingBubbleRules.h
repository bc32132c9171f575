#pragma once

#include <string>

#include "platform/engine/Vector2.h"

namespace HN::UI {

// The floating chat bubble's decisions, on plain numbers: where it docks,
// how far it may travel, when a release is a tap, and which side a drag
// sends it to. The bubble hangs from the middle of its parent's left edge, so
// x runs from 0 (left edge) to parent width - bubble width and y is measured
// from the parent's vertical middle.
class FloatingBubbleRules {
public:
    // What the badge shows for a message count; empty when the badge hides.
    static std::string BadgeText(int count);
    static bool ShowsBadge(int count) { return count > 0; }

    // The docked x on a side, keeping the edge gap.
    static float DockX(bool left, float parentWidth, float bubbleWidth, float edgeGap);
    // Keeps the whole bubble inside the parent's height; x passes unchanged.
    static Platform::Engine::Vector2 ClampY(Platform::Engine::Vector2 position, float parentHeight,
                                            float bubbleHeight);
    // Keeps the bubble's x between the parent's edges.
    static float ClampX(float x, float parentWidth, float bubbleWidth);

    // A glide of this many units takes ln(distance) / snapSpeed seconds; below one
    // unit the bubble jumps (0 seconds).
    static float SnapSeconds(float distance, float snapSpeed);
    // A release this close to the press, with no drag step, is a tap.
    static bool IsTap(float travelPixels, float clickThreshold) { return travelPixels < clickThreshold; }
    // The side a drag leaves the bubble on: it switches only past the threshold
    // fraction of the parent's width, toward the other side.
    static bool DockedLeftAfterDrag(bool dockedLeft, float dragDeltaX, float parentWidth, float thresholdFraction);
};

}  // namespace HN::UI
