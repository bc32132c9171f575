#pragma once

#include "core/SafeAreaMath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class Canvas;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// Keeps its node inside the device's safe area, plus a content margin on
// phones; re-applies within a frame of a rotation or a safe-area change.
class SafeAreaFitter : public Platform::Engine::Component {
public:
    static constexpr float MobileContentPadding = 24.0f;

    // The margins plus 24 on every side on a phone or tablet.
    static Hobnook::Core::CanvasMargins WithContentPadding(Hobnook::Core::CanvasMargins safeAreaMargins, bool isMobile);
    static void OffsetsFromMargins(const Hobnook::Core::CanvasMargins& margins, Platform::Engine::Vector2& offsetMin,
                                   Platform::Engine::Vector2& offsetMax);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Apply();

private:
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _rt;
    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _canvas;
    Hobnook::Core::SafeRect _lastSafeArea;
    int _lastScreenWidth = -1;
    int _lastScreenHeight = -1;
};

}  // namespace HN::UI
