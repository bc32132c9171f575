/*
 * Works out the preview's camera placement and its turning over time, from plain numbers and
 * without any state. The caller picks padding and elevation first, then feeds them into distance
 * and direction to place the camera. The easing functions take the seconds of one step and return
 * what to apply now and what to pass in next time.
 */
#include "ui/screens/preview/PreviewFramingMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HN::UI::Screens {

using Platform::Engine::Vector3;

namespace {

float HalfFieldTan(float fieldOfViewDegrees) {
    return std::tan(fieldOfViewDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

Vector3 PreviewFramingMath::RigPosition(int slot) {
    return {static_cast<float>(slot) * RigSpacing + 4000.0f, -4000.0f, 4000.0f};
}

float PreviewFramingMath::Padding(float framePad, bool podium, bool headCloseup) {
    return podium && !headCloseup ? std::max(framePad, PodiumPaddingFloor) : framePad;
}

float PreviewFramingMath::Elevation(bool podium, bool headCloseup) {
    return podium && !headCloseup ? 0.23f : 0.12f;
}

Vector3 PreviewFramingMath::ViewDirection(float elevation) {
    return Vector3(0.0f, elevation, 1.0f).Normalized();
}

float PreviewFramingMath::Distance(const Platform::Engine::Bounds& bounds, float fieldOfViewDegrees, float padding) {
    // The floor of 0.25 keeps the camera off a tiny or empty box: at 30 degrees and padding 1 it
    // stays about 0.93 away.
    return std::max(bounds.extents.Magnitude(), 0.25f) / HalfFieldTan(fieldOfViewDegrees) * padding;
}

Vector3 PreviewFramingMath::KeepPointAtViewportHeight(const Vector3& target, const Vector3& up, const Vector3& forward,
                                                      const Vector3& point, float fieldOfViewDegrees,
                                                      float viewportY) {
    const Vector3 toPoint = point - target;
    // Moving along up leaves the depth along forward unchanged, provided both are unit vectors at
    // right angles. So the shift is the point's height minus the height that viewportY has at that
    // depth; 0.5 makes the second term zero.
    const float shift = Vector3::Dot(up, toPoint) -
                        HalfFieldTan(fieldOfViewDegrees) * (2.0f * viewportY - 1.0f) * Vector3::Dot(forward, toPoint);
    return target + up * shift;
}

float PreviewFramingMath::FramingBlend(float dt) {
    return std::clamp(1.0f - std::exp(-22.0f * dt), 0.0f, 1.0f);
}

PreviewFramingMath::Step PreviewFramingMath::PendingTurn(float remaining, float dt) {
    if (std::fabs(remaining) <= 0.01f) {
        return {0.0f, 0.0f};
    }
    // Exponential decay gives the same result however the time is split into frames.
    const float turn = (1.0f - std::exp(-25.0f * dt)) * remaining;
    const float rest = remaining - turn;
    if (std::fabs(rest) <= 0.01f) {
        return {remaining, 0.0f};
    }
    return {turn, rest};
}

PreviewFramingMath::Step PreviewFramingMath::Inertia(float velocity, float dt) {
    if (std::fabs(velocity) <= 0.5f) {
        return {0.0f, 0.0f};
    }
    const float a = std::exp(-10.0f * dt);
    // The exact integral of the decaying velocity: 240 over 1/60 s turns about 3.7 degrees and
    // leaves about 203.
    return {(1.0f - a) * velocity / 10.0f, velocity * a};
}

float PreviewFramingMath::DragVelocity(float degrees, float secondsSinceLastDrag) {
    const float velocity = degrees / std::max(secondsSinceLastDrag, MinDragInterval);
    return std::clamp(velocity, -MaxDragVelocity, MaxDragVelocity);
}

bool PreviewFramingMath::KeepsInertia(bool cancelled, float secondsSinceLastDrag) {
    return !cancelled && secondsSinceLastDrag <= InertiaReleaseWindow;
}

}  // namespace HN::UI::Screens
