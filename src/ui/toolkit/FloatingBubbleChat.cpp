/*
 * Builds the floating friends bubble and turns presses on it into taps, drags and glides back to
 * an edge. A press records where the pointer and the bubble were; drag steps place the bubble
 * relative to those two points, and the release either raises Clicked or picks a dock side and
 * calls SnapToEdge. The limits and thresholds come from FloatingBubbleRules, while this class
 * holds the state and moves the rectangle. At most one glide is kept, in _snapTween, and it is
 * killed before a new glide or a press takes over the position.
 */
#include "ui/toolkit/FloatingBubbleChat.h"

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/FloatingBubbleRules.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUISprites.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;

namespace {

constexpr Vector2 BubbleSize{160.0f, 159.0f};
// Equals the left dock for the default EdgeGap of 20, so the snap in Start has no distance to
// cover.
constexpr Vector2 StartPosition{20.0f, 0.0f};
constexpr float BubbleCornerRadius = 78.0f;

float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }

}  // namespace

GameObject* FloatingBubbleChat::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform& root = Canvas::RectTransform::Create(ObjectName, &parent);
    // Anchor and pivot both sit at the middle of the left edge, so the anchored x is the gap to
    // the parent's left side and y is the offset from its middle. FloatingBubbleRules computes in
    // exactly these terms; changing either one breaks docking and clamping.
    root.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    root.SetPivot({0.0f, 0.5f});
    root.SetSizeDelta(BubbleSize);
    root.SetAnchoredPosition(StartPosition);
    auto* bubble = root.GetGameObject().AddComponent<FloatingBubbleChat>();

    Canvas::Image* panel =
        HNUIFactory::CreatePanel("Bubble", &root, Platform::Engine::Color::White(), true, BubbleCornerRadius);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(panel->GetGameObject()));
    panel->raycastTarget = true;
    bubble->BubblePanel = panel;

    Canvas::Image* icon = HNUIFactory::CreateImage("FriendsIcon", &root, HNUIAssets::LoadSprite(FriendsIconArt));
    Canvas::RectTransform::Of(icon->GetGameObject()).Stretch(26.0f, 26.0f, 24.0f, 21.0f);
    // Icon and badge ignore touches so that the panel alone decides whether the bubble can be
    // pressed.
    icon->raycastTarget = false;
    bubble->FriendsIcon = icon;

    bubble->BuildBadge(root);
    bubble->SetNewMessageCount(0);
    return &root.GetGameObject();
}

void FloatingBubbleChat::BuildBadge(Canvas::RectTransform& bubble) {
    Canvas::Image* badge = HNUIFactory::CreateImage("Badge", &bubble, HNUISprites::Circle(32), HNTheme::Negative);
    badge->raycastTarget = false;
    Canvas::RectTransform& badgeRect = Canvas::RectTransform::Of(badge->GetGameObject());
    badgeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badgeRect.SetPivot({0.5f, 0.5f});
    badgeRect.SetSizeDelta({52.0f, 52.0f});
    // The badge's centre lies 16 left of and 14 below the bubble's top-right corner; with a half
    // size of 26 it sticks out 10 to the right and 12 above.
    badgeRect.SetAnchoredPosition({-16.0f, -14.0f});
    BadgeRoot = &badge->GetGameObject();

    Canvas::Text* count = HNUIFactory::CreateLiteralText("Count", &badgeRect, "0", 26.0f, HNTheme::TextWhite,
                                                         HNTheme::FontBlack(), Canvas::TextAlignment::Center);
    count->raycastTarget = false;
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(count->GetGameObject()));
    NewMessageCountLabel = count;
}

// The parent is looked up once here, so moving the bubble under another parent later would leave
// docking and clamping on the old one.
void FloatingBubbleChat::Awake() {
    _rt = &Canvas::RectTransform::Of(GetGameObject());
    _parentRt = _rt->ParentRect();
}

void FloatingBubbleChat::Start() { SnapToEdge(); }

void FloatingBubbleChat::OnDestroy() { KillSnap(); }

void FloatingBubbleChat::SetNewMessageCount(int count) {
    if (NewMessageCountLabel) {
        NewMessageCountLabel->text = count > 0 ? FloatingBubbleRules::BadgeText(count) : "0";
    }
    if (BadgeRoot) {
        BadgeRoot->SetActive(FloatingBubbleRules::ShowsBadge(count));
    }
}

// Sets both the flag, which makes the pointer handlers return false, and the panel's raycast
// target, so that the bubble does not catch touches while disabled.
void FloatingBubbleChat::SetInteractionEnabled(bool enabled) {
    _interactionEnabled = enabled;
    if (BubblePanel) {
        BubblePanel->raycastTarget = enabled;
    }
}

// SnapToEdge and OnDrag check the parent first, but OnPointerUp does not, so a missing parent
// falls back to the reference width.
float FloatingBubbleChat::ParentWidth() const {
    return _parentRt ? _parentRt->Size().x : HNTheme::ReferenceResolution.x;
}

void FloatingBubbleChat::KillSnap() {
    if (_snapTween != nullptr) {
        _snapTween->Kill();
        // Nothing clears this when a glide ends by itself, so a non-null _snapTween does not mean
        // the bubble is moving.
        _snapTween = nullptr;
    }
}

void FloatingBubbleChat::SnapToEdge() {
    if (!_parentRt || !_rt) {
        return;
    }
    // Two running glides would both write the position, so the old one goes first, even when the
    // new move turns out to be a jump.
    KillSnap();
    const Vector2 size = _rt->Size();
    const Vector2 current = _rt->AnchoredPosition();
    Vector2 target = FloatingBubbleRules::ClampY(current, _parentRt->Size().y, size.y);
    target.x = FloatingBubbleRules::DockX(_isDockedLeft, ParentWidth(), size.x, EdgeGap);

    // From x 600 to the dock at 20 is 580 units: ln(580) / 10 gives about 0.64 seconds.
    const float seconds = FloatingBubbleRules::SnapSeconds(Distance(current, target), SnapSpeed);
    if (seconds <= 0.0f) {
        _rt->SetAnchoredPosition(target);
        return;
    }
    // The tween's callbacks hold a Handle and test it, because they may run after the rectangle is
    // gone.
    Platform::Engine::Handle<Canvas::RectTransform> rect = _rt;
    auto tween = Platform::Tween::Tweens::Vector2To(
        [rect] { return rect ? rect->AnchoredPosition() : Vector2{}; },
        [rect](Vector2 position) {
            if (rect) {
                rect->SetAnchoredPosition(position);
            }
        },
        target, seconds);
    tween->SetEase(Platform::Tween::Ease::OutExpo);
    tween->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    tween->SetLink(GetGameObject());
    _snapTween = Platform::Tween::TweenDriver::Shared().Play(tween);
}

float FloatingBubbleChat::TravelFromPress(Vector2 screenPoint) const {
    return Distance(screenPoint, _pointerDownScreenPos);
}

bool FloatingBubbleChat::OnPointerDown(Canvas::PointerEventData& data) {
    if (!_interactionEnabled || !_rt) {
        return false;
    }
    _pointerDownScreenPos = data.position;
    // Base for the whole gesture: OnDrag adds the pointer's travel to it, and OnPointerUp measures
    // the drag distance from it.
    _dragStartAnchoredPos = _rt->AnchoredPosition();
    KillSnap();
    _isDragging = false;
    return true;
}

bool FloatingBubbleChat::OnDrag(Canvas::PointerEventData& data) {
    if (!_interactionEnabled || !_parentRt || !_rt) {
        return false;
    }
    // Small movements stay a possible tap. Once past the threshold _isDragging stays set, so
    // returning to the press point does not make the release a tap.
    if (!_isDragging && FloatingBubbleRules::IsTap(TravelFromPress(data.position), ClickThreshold)) {
        return true;
    }
    _isDragging = true;
    // Both points are converted to the parent's space, because screen pixels and canvas units can
    // differ in size.
    const std::optional<Vector2> now =
        Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_parentRt, data.position);
    const std::optional<Vector2> pressed =
        Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_parentRt, _pointerDownScreenPos);
    if (!now || !pressed) {
        return true;
    }
    const Vector2 size = _rt->Size();
    // Computed from the press each time, not added step by step, so movement lost to clamping does
    // not build up and the bubble meets the pointer again when it comes back.
    Vector2 position = _dragStartAnchoredPos + (*now - *pressed);
    position.x = FloatingBubbleRules::ClampX(position.x, ParentWidth(), size.x);
    position = FloatingBubbleRules::ClampY(position, _parentRt->Size().y, size.y);
    _rt->SetAnchoredPosition(position);
    return true;
}

// Three outcomes: a tap raises Clicked and does not snap; a drag may change the dock side and then
// snaps; a release beyond the threshold without a drag step only snaps to the current side.
bool FloatingBubbleChat::OnPointerUp(Canvas::PointerEventData& data) {
    if (!_interactionEnabled || !_rt) {
        return false;
    }
    const bool wasDragging = _isDragging;
    _isDragging = false;
    if (!wasDragging && FloatingBubbleRules::IsTap(TravelFromPress(data.position), ClickThreshold)) {
        KillSnap();
        Clicked.Raise();
        return true;
    }
    if (wasDragging) {
        // Uses the bubble's clamped travel in canvas units, not the pointer's. In a 1500-wide
        // parent it must exceed 300 to switch sides.
        const float dx = _rt->AnchoredPosition().x - _dragStartAnchoredPos.x;
        _isDockedLeft =
            FloatingBubbleRules::DockedLeftAfterDrag(_isDockedLeft, dx, ParentWidth(), DragThresholdFraction);
    }
    SnapToEdge();
    return true;
}

}  // namespace HN::UI
