/*
 * Keeps a UI rect inside the device's safe area. Margins come from the device profile, gain extra
 * padding on mobile and become the offsets of a fully stretched rect. The rect is fitted on
 * enable, and again from Update whenever the safe area or screen size differs from the values last
 * used.
 */
#include "ui/toolkit/SafeAreaFitter.h"

#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"

namespace HN::UI {

namespace {

bool SameRect(const Hobnook::Core::SafeRect& a, const Hobnook::Core::SafeRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

Hobnook::Core::CanvasMargins SafeAreaFitter::WithContentPadding(Hobnook::Core::CanvasMargins margins, bool isMobile) {
    if (isMobile) {
        margins.top += MobileContentPadding;
        margins.left += MobileContentPadding;
        margins.bottom += MobileContentPadding;
        margins.right += MobileContentPadding;
    }
    return margins;
}

void SafeAreaFitter::OffsetsFromMargins(const Hobnook::Core::CanvasMargins& margins,
                                        Platform::Engine::Vector2& offsetMin, Platform::Engine::Vector2& offsetMax) {
    // The max offsets are negative because they point inward from the top-right corner: margins of
    // left 40, right 30, top 20 and bottom 10 give (40, 10) and (-30, -20).
    offsetMin = {margins.left, margins.bottom};
    offsetMax = {-margins.right, -margins.top};
}

void SafeAreaFitter::Awake() {
    _rt = GetComponent<Platform::UI::Canvas::RectTransform>();
    _canvas = GetComponentInParent<Platform::UI::Canvas::Canvas>(true);
}

void SafeAreaFitter::OnEnable() {
    Apply();
}

void SafeAreaFitter::Update() {
    const Hobnook::Core::DeviceProfile& device = Hobnook::Core::Utils::Device();
    if (!SameRect(device.safeArea, _lastSafeArea) || device.screenWidth != _lastScreenWidth ||
        device.screenHeight != _lastScreenHeight) {
        Apply();
    }
}

void SafeAreaFitter::Apply() {
    Platform::UI::Canvas::RectTransform* rect = _rt.Get();
    if (rect == nullptr) {
        return;
    }
    const Hobnook::Core::DeviceProfile& device = Hobnook::Core::Utils::Device();
    // The values are remembered only once there is a rect to fit, so a call that returns early
    // does not mark the change as handled.
    _lastSafeArea = device.safeArea;
    _lastScreenWidth = device.screenWidth;
    _lastScreenHeight = device.screenHeight;
    const Hobnook::Core::CanvasMargins margins = WithContentPadding(
        Hobnook::Core::Utils::GetSafeAreaMarginsForCanvas(_canvas.Get()), Hobnook::Core::Utils::IsMobile());
    Platform::Engine::Vector2 offsetMin;
    Platform::Engine::Vector2 offsetMax;
    OffsetsFromMargins(margins, offsetMin, offsetMax);
    // The anchors come first because the offsets below are measured from them.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

}  // namespace HN::UI
