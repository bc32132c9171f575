#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::UI::Canvas {
class RectTransform;
}

namespace Hobnook::Gameplay::Player {

// The on-screen stick: a press on its zone starts it (the base jumps to the
// finger when dynamic), the knob follows the finger up to the base radius,
// and beyond the dead zone the panel's move axis is the full-length
// direction of the drag. Touch and mouse presses are polled every frame, so
// a lost pointer-up still releases the stick; a finger already down on the
// zone when it shows is adopted.
class VirtualJoystick : public Platform::Engine::Component, public Platform::UI::Canvas::IPointerHandler {
public:
    using RectTransform = Platform::UI::Canvas::RectTransform;
    using Vector2 = Platform::Engine::Vector2;

    enum class PointerSource : std::int32_t { None = 0, Touch = 1, Mouse = 2, EventOnly = 3 };

    float baseRadius = 84.0f;
    float deadzone = 10.0f;
    bool dynamic = true;
    RectTransform* baseGraphic = nullptr;
    RectTransform* knob = nullptr;
    bool reacquireHeldTouch = true;

    // Diagnostics only.
    static int SelfHealedReleases();
    static int ReacquiredPresses();

    void Init(RectTransform* base, RectTransform* knobRect);
    void SetBaseRadius(float radius);
    bool IsPressing() const { return _pressing; }
    PointerSource Source() const { return _source; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    bool OnPointerDown(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnPointerUp(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnDrag(Platform::UI::Canvas::PointerEventData& data) override;

private:
    void ResolveRects();
    PointerSource ResolveSource(const Platform::UI::Canvas::PointerEventData& data) const;
    void BeginPress(Vector2 screenPoint);
    void ApplyScreenPosition(Vector2 screenPoint);
    void Release();
    void SelfHeal();
    void PollTouch();
    void PollMouse();
    void TryReacquire();
    bool TopmostHitIsUs(Vector2 screenPoint) const;
    void WriteAxis(Vector2 axis) const;

    RectTransform* _reference = nullptr;
    Vector2 _defaultBasePosition;
    Vector2 _pressPoint;
    bool _pressing = false;
    int _pointerId = -1;
    int _touchId = -1;
    int _declinedTouchId = -1;
    PointerSource _source = PointerSource::None;
};

}  // namespace Hobnook::Gameplay::Player
