/*
 * Turns one held pointer into the touch panel's move axis. A press enters through OnPointerDown
 * or, while none is active, through TryReacquire in Update; both set the ids and the source before
 * BeginPress fixes the origin of the drag. The source then decides what moves the stick: touch and
 * mouse are polled in Update, event-only presses follow OnDrag. Release is the common exit and
 * resets ids, base, knob and axis together. ResolveRects has to find a parent rect first, because
 * without one presses and updates are ignored.
 */
#include "gameplay/player/VirtualJoystick.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "gameplay/player/TouchInputPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/canvas/CanvasRaycast.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"

namespace Hobnook::Gameplay::Player {

using Platform::UI::Canvas::RectTransformUtility;

namespace {

// Shared by all joysticks and not reset here, so a reader has to compare two readings rather than
// trust the absolute value.
int g_selfHealed = 0;
int g_reacquired = 0;

// One list for every reacquire test, reused.
std::vector<Platform::UI::Canvas::RaycastResult>& SharedHits() {
    static std::vector<Platform::UI::Canvas::RaycastResult> hits;
    return hits;
}

// The flag and the phase must both agree. A finger resting without movement still counts, since
// just None, Ended and Canceled are ruled out.
bool TouchIsHeld(const Platform::Input::TouchState& touch) {
    return touch.isInProgress && touch.phase != Platform::Input::TouchPhase::None &&
           touch.phase != Platform::Input::TouchPhase::Ended && touch.phase != Platform::Input::TouchPhase::Canceled;
}

}  // namespace

int VirtualJoystick::SelfHealedReleases() {
    return g_selfHealed;
}

int VirtualJoystick::ReacquiredPresses() {
    return g_reacquired;
}

void VirtualJoystick::Awake() {
    ResolveRects();
}

void VirtualJoystick::Init(RectTransform* base, RectTransform* knobRect) {
    baseGraphic = base;
    knob = knobRect;
    ResolveRects();
}

// Runs from Awake and again from Init. The base position read here becomes the home that Release
// restores, so call it while the base is at rest and not displaced by a dynamic press.
void VirtualJoystick::ResolveRects() {
    if (baseGraphic == nullptr) {
        baseGraphic = GetComponent<RectTransform>();
    }
    _reference = baseGraphic != nullptr ? baseGraphic->ParentRect() : nullptr;
    if (baseGraphic != nullptr) {
        _defaultBasePosition = baseGraphic->AnchoredPosition();
    }
}

void VirtualJoystick::SetBaseRadius(float radius) {
    // Zero or a negative radius becomes 1, which keeps the knob's rim at a positive distance.
    baseRadius = std::max(radius, 1.0f);
}

void VirtualJoystick::WriteAxis(Vector2 axis) const {
    // With no panel the axis is dropped, while the press state and the knob still change.
    if (TouchInputPanel* panel = TouchInputPanel::Instance()) {
        panel->MoveAxis = axis;
    }
}

// A polled source is chosen only when its device exists. Otherwise the next Update would find
// nothing held and release the press at once, so the press falls back to EventOnly and lives on
// drag and up events.
VirtualJoystick::PointerSource VirtualJoystick::ResolveSource(
    const Platform::UI::Canvas::PointerEventData& data) const {
    using Platform::Input::InputSystem;
    if (data.source == Platform::UI::Canvas::PointerSource::Touch && InputSystem::TouchscreenIfPresent() != nullptr) {
        return PointerSource::Touch;
    }
    if (data.source == Platform::UI::Canvas::PointerSource::MousePen &&
        (InputSystem::MouseIfPresent() != nullptr || InputSystem::PenIfPresent() != nullptr)) {
        return PointerSource::Mouse;
    }
    return PointerSource::EventOnly;
}

bool VirtualJoystick::OnPointerDown(Platform::UI::Canvas::PointerEventData& data) {
    // The first pointer keeps the stick, and a second one landing meanwhile changes nothing.
    // Without a reference rect there is no space to measure a drag in.
    if (_pressing || _reference == nullptr) {
        return true;
    }
    _pointerId = data.pointerId;
    _source = ResolveSource(data);
    // For touches the event's pointer id doubles as the touch id that PollTouch looks up.
    _touchId = _source == PointerSource::Touch ? data.pointerId : -1;
    BeginPress(data.position);
    return true;
}

bool VirtualJoystick::OnDrag(Platform::UI::Canvas::PointerEventData& data) {
    // Polled presses ignore drag events because Update already moves them, and the id check stops
    // another finger from steering.
    if (_pressing && _source == PointerSource::EventOnly && data.pointerId == _pointerId) {
        ApplyScreenPosition(data.position);
    }
    return true;
}

bool VirtualJoystick::OnPointerUp(Platform::UI::Canvas::PointerEventData& data) {
    if (_pressing && data.pointerId == _pointerId) {
        Release();
    }
    return true;
}

void VirtualJoystick::BeginPress(Vector2 screenPoint) {
    _pressing = true;
    // Measured in the base's parent rather than in the base, so the origin stays put when the base
    // jumps to the finger below.
    _pressPoint = RectTransformUtility::ScreenPointToLocalPointInRectangle(*_reference, screenPoint)
                      .value_or(Vector2::Zero());
    if (dynamic && baseGraphic != nullptr) {
        if (const auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*_reference, screenPoint)) {
            baseGraphic->GetTransform().SetPosition(*world);
        }
    }
    if (knob != nullptr) {
        knob->SetAnchoredPosition(Vector2::Zero());
    }
    WriteAxis(Vector2::Zero());
}

void VirtualJoystick::ApplyScreenPosition(Vector2 screenPoint) {
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*_reference, screenPoint);
    // A point that cannot be converted leaves knob and axis as they were.
    if (!local.has_value()) {
        return;
    }
    // With radius 84 and dead zone 10, a drag of (60, 80) has length 100: the knob is scaled by
    // 0.84 to (50.4, 67.2) and the axis becomes (0.6, 0.8).
    const Vector2 delta = *local - _pressPoint;
    const float length = delta.Magnitude();
    if (knob != nullptr) {
        knob->SetAnchoredPosition(length > baseRadius ? delta * (baseRadius / length) : delta);
    }
    // The dead zone must not be negative: at length 0 this comparison is what prevents a division
    // by zero.
    WriteAxis(length <= deadzone ? Vector2::Zero() : delta / length);
}

// Works without an active press too. Clearing the declined id lets a finger that was turned down
// earlier be tested again.
void VirtualJoystick::Release() {
    _pressing = false;
    _pointerId = -1;
    _source = PointerSource::None;
    _declinedTouchId = -1;
    _touchId = -1;
    if (dynamic && baseGraphic != nullptr) {
        baseGraphic->SetAnchoredPosition(_defaultBasePosition);
    }
    if (knob != nullptr) {
        knob->SetAnchoredPosition(Vector2::Zero());
    }
    WriteAxis(Vector2::Zero());
}

void VirtualJoystick::SelfHeal() {
    ++g_selfHealed;
    Release();
}

void VirtualJoystick::Update() {
    if (_reference == nullptr) {
        return;
    }
    if (_pressing) {
        if (_source == PointerSource::Mouse) {
            PollMouse();
        } else if (_source == PointerSource::Touch) {
            PollTouch();
        }
        // An event-only press is not polled; it waits for OnDrag and OnPointerUp. No second finger
        // is adopted while a press runs.
        return;
    }
    if (reacquireHeldTouch) {
        TryReacquire();
    }
}

void VirtualJoystick::PollTouch() {
    const Platform::Input::Touchscreen* screen = Platform::Input::InputSystem::TouchscreenIfPresent();
    const Platform::Input::TouchState* touch = screen != nullptr ? screen->FindTouch(_touchId) : nullptr;
    // A missing screen, a vanished touch and an ended one all mean the finger is gone.
    if (touch == nullptr || !TouchIsHeld(*touch)) {
        SelfHeal();
        return;
    }
    ApplyScreenPosition(touch->position);
}

void VirtualJoystick::PollMouse() {
    using Platform::Input::InputSystem;
    if (const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent(); mouse != nullptr &&
                                                                              mouse->LeftButton().IsPressed()) {
        ApplyScreenPosition(mouse->Position());
        return;
    }
    // The Mouse source covers the pen as well, so a pressed pen tip keeps the press alive when the
    // left button is up.
    if (const Platform::Input::Pen* pen = InputSystem::PenIfPresent(); pen != nullptr && pen->Tip().IsPressed()) {
        ApplyScreenPosition(pen->Position());
        return;
    }
    SelfHeal();
}

// Adopts a finger by where it first landed, so one that started elsewhere and slid onto the zone
// is refused. The latest refused id is remembered, which spares a single resting finger a raycast
// on each frame.
void VirtualJoystick::TryReacquire() {
    const Platform::Input::Touchscreen* screen = Platform::Input::InputSystem::TouchscreenIfPresent();
    RectTransform* own = GetComponent<RectTransform>();
    if (screen == nullptr || own == nullptr) {
        return;
    }
    for (const Platform::Input::TouchState& touch : screen->Touches()) {
        if (!TouchIsHeld(touch) || touch.touchId == _declinedTouchId) {
            continue;
        }
        if (RectTransformUtility::RectangleContainsScreenPoint(*own, touch.startPosition) &&
            TopmostHitIsUs(touch.startPosition)) {
            // No pointer event carries this id, so only polling drives the stick.
            _pointerId = std::numeric_limits<int>::min();
            _touchId = touch.touchId;
            _source = PointerSource::Touch;
            ++g_reacquired;
            // The press starts at the landing point and then jumps to the current one, so movement
            // made before the adoption already steers.
            BeginPress(touch.startPosition);
            ApplyScreenPosition(touch.position);
            return;
        }
        _declinedTouchId = touch.touchId;
    }
}

bool VirtualJoystick::TopmostHitIsUs(Vector2 screenPoint) const {
    std::vector<Platform::UI::Canvas::RaycastResult>& hits = SharedHits();
    hits.clear();
    hits = Platform::UI::Canvas::CanvasRaycast::RaycastAll(screenPoint);
    // With no hit at all nothing can cover the stick, and the caller's rectangle test decides
    // alone.
    if (hits.empty()) {
        return true;
    }
    if (hits.front().gameObject == nullptr) {
        return false;
    }
    return hits.front().gameObject->GetTransform().IsChildOf(&GetTransform());
}

// Unconditional, unlike pause and focus loss below: the axis is zeroed and the base sent home even
// without a press.
void VirtualJoystick::OnDisable() {
    Release();
}

void VirtualJoystick::OnApplicationPause(bool paused) {
    if (paused && _pressing) {
        Release();
    }
}

void VirtualJoystick::OnApplicationFocus(bool focused) {
    if (!focused && _pressing) {
        Release();
    }
}

}  // namespace Hobnook::Gameplay::Player
