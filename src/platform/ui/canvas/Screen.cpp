/*
 * Holds one process-wide screen description that the static accessors read and write. Width and
 * height are corrected when set, so they stay finite and at least 1, whereas the safe area is
 * stored as given and clipped at each read. A later change of screen size therefore clips the same
 * stored area anew.
 */
#include "platform/ui/canvas/Screen.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform::UI::Canvas {
namespace {

struct ScreenState {
    float width = Screen::DefaultWidth;
    float height = Screen::DefaultHeight;
    std::optional<Engine::Rect> safeArea;
    float dpi = 96.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// NaN and infinity also become 1, not just small sizes.
float AtLeastOne(float value) {
    return std::isfinite(value) && value >= 1.0f ? value : 1.0f;
}

Engine::Rect ClipToScreen(const Engine::Rect& area) {
    const ScreenState& s = State();
    const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const float xMin = std::clamp(finite(area.XMin()), 0.0f, s.width);
    const float yMin = std::clamp(finite(area.YMin()), 0.0f, s.height);
    // The lower bound is xMin rather than 0, so an area lying outside the screen shrinks to zero
    // width instead of a negative one. Because xMin never exceeds the width, the clamp bounds stay
    // in order.
    const float xMax = std::clamp(finite(area.XMax()), xMin, s.width);
    const float yMax = std::clamp(finite(area.YMax()), yMin, s.height);
    return Engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

float Screen::Width() {
    return State().width;
}

float Screen::Height() {
    return State().height;
}

Engine::Vector2 Screen::Size() {
    return {State().width, State().height};
}

Engine::Rect Screen::SafeArea() {
    const ScreenState& s = State();
    return s.safeArea ? ClipToScreen(*s.safeArea) : Engine::Rect(0.0f, 0.0f, s.width, s.height);
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::Set(float width, float height) {
    State().width = AtLeastOne(width);
    State().height = AtLeastOne(height);
}

void Screen::SetSafeArea(const Engine::Rect& safeArea) {
    State().safeArea = safeArea;
}

void Screen::SetDpi(float dpi) {
    State().dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 96.0f;
}

void Screen::Reset() {
    // A fresh state also drops the stored safe area, so SafeArea covers the full screen again.
    State() = ScreenState();
}

}  // namespace Platform::UI::Canvas
