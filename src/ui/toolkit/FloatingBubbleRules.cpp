/*
 * Computes the bubble's badge text, docking, limits and glide time without keeping state, so a
 * result depends on the arguments alone.
 */
#include "ui/toolkit/FloatingBubbleRules.h"

#include <algorithm>
#include <cmath>

namespace HN::UI {

std::string FloatingBubbleRules::BadgeText(int count) {
    if (count <= 0) {
        return "";
    }
    return count >= 100 ? "99+" : std::to_string(count);
}

float FloatingBubbleRules::DockX(bool left, float parentWidth, float bubbleWidth, float edgeGap) {
    // x is the bubble's left edge, so the right dock also takes off its width: 1500 - 160 - 20 =
    // 1320.
    return left ? edgeGap : parentWidth - bubbleWidth - edgeGap;
}

Platform::Engine::Vector2 FloatingBubbleRules::ClampY(Platform::Engine::Vector2 position, float parentHeight,
                                                      float bubbleHeight) {
    const float low = bubbleHeight / 2.0f - parentHeight / 2.0f;
    const float high = parentHeight / 2.0f - bubbleHeight / 2.0f;
    // A parent shorter than the bubble keeps it centred rather than flipping the bounds.
    position.y = low > high ? 0.0f : std::clamp(position.y, low, high);
    return position;
}

float FloatingBubbleRules::ClampX(float x, float parentWidth, float bubbleWidth) {
    // std::clamp needs low <= high; the max keeps that true when the parent is narrower than the
    // bubble, which then stays at 0.
    return std::clamp(x, 0.0f, std::max(0.0f, parentWidth - bubbleWidth));
}

float FloatingBubbleRules::SnapSeconds(float distance, float snapSpeed) {
    // Written as negated comparisons so that NaN also ends in a jump.
    if (!(distance >= 1.0f) || !(snapSpeed > 0.0f)) {
        return 0.0f;
    }
    return std::log(distance) / snapSpeed;
}

bool FloatingBubbleRules::DockedLeftAfterDrag(bool dockedLeft, float dragDeltaX, float parentWidth,
                                              float thresholdFraction) {
    const float threshold = thresholdFraction * parentWidth;
    // Strictly greater: a drag of exactly the threshold keeps the side.
    if (dockedLeft && dragDeltaX > threshold) {
        return false;
    }
    if (!dockedLeft && dragDeltaX < -threshold) {
        return true;
    }
    return dockedLeft;
}

}  // namespace HN::UI
