/*
 * Turns a gain into an icon count, a burst length and points on a flight path. The functions keep
 * no state: the caller passes in the number of icons already flying, and hands the control point
 * of a path back for each position along it.
 */
#include "ui/toolkit/WalletRewardMath.h"

#include <algorithm>
#include <cmath>

namespace HN::UI::Effects {

using Platform::Engine::Vector2;

namespace {

// Progress outside 0 to 1 runs past the ends instead of stopping there.
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

int WalletRewardMath::IconCount(int amount) {
    const double root = std::sqrt(static_cast<double>(std::max(amount, 0)));
    const int count = static_cast<int>(std::ceil(root)) + 2;
    return std::clamp(count, MinIconCount, MaxIconCount);
}

int WalletRewardMath::CappedIconCount(int amount, int activeIcons) {
    // Above the cap the room would be negative; the max turns it into 0.
    return std::min(IconCount(amount), std::max(0, MaxActiveIcons - activeIcons));
}

float WalletRewardMath::BurstDuration(int count) {
    if (count < 1) {
        return 0.0f;
    }
    return static_cast<float>(count - 1) * SpawnStaggerSeconds + ScatterDurationSeconds + FlightDurationSeconds;
}

Vector2 WalletRewardMath::ControlPoint(Vector2 start, Vector2 end, int index, int pathMode) {
    const Vector2 mid = start + (end - start) * 0.5f;
    if (pathMode == PathStraight) {
        return mid;
    }
    const Vector2 delta = end - start;
    const float length = std::sqrt(delta.SqrMagnitude());
    // Start and end in one spot have no direction; a fixed one avoids dividing by zero.
    const Vector2 direction = delta.SqrMagnitude() < 1e-10f ? Vector2(1.0f, 0.0f) : delta / length;
    const float distance = length;
    float side = std::min(distance * 0.26f, 190.0f);
    if (index % 2 == 0) {
        side = -side;
    }
    if (pathMode == PathHighArc) {
        side *= 0.55f;
    }
    const float lift =
        pathMode == PathHighArc ? std::min(distance * 0.36f, 270.0f) : std::min(distance * 0.18f, 130.0f);
    // The side follows the path's perpendicular, the lift is always +y.
    return mid + Vector2(-direction.y, direction.x) * side + Vector2(0.0f, lift);
}

Vector2 WalletRewardMath::FlightPosition(Vector2 start, Vector2 control, Vector2 end, int pathMode, float progress) {
    if (pathMode == PathStraight) {
        return LerpUnclamped(start, end, progress);
    }
    // At 0.5 the control point weighs half, each end a quarter.
    return LerpUnclamped(LerpUnclamped(start, control, progress), LerpUnclamped(control, end, progress), progress);
}

}  // namespace HN::UI::Effects
