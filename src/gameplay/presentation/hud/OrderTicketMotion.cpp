/*
 * Animates one order ticket: it slides and fades in, glides when its slot moves, colours its
 * patience bar, and plays a success or fail exit before destroying itself. Bind comes first, since
 * it supplies the parts that the other methods work on. The layout moves the slot, while this code
 * moves only the content inside it, by the sum of _action (enter and exit) and _reflow (slot
 * changes). Update advances both by the current phase, and ApplyPose writes the sum. Once Remove
 * has begun an exit, new progress, a new entrance and a second removal are ignored.
 */
#include "gameplay/presentation/hud/OrderTicketMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::HUD {

using Platform::Engine::GameObject;
using Platform::Engine::Mathf;
using Platform::Engine::Time;
using Platform::Engine::Vector3;
using Platform::UI::Canvas::CanvasGroup;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;

namespace {

constexpr const char* CircleSprite = "UI/Textures/LayerLab/Button_Circle128_White";

OrderTicketMotion::Color Blend(const OrderTicketMotion::Color& from, const OrderTicketMotion::Color& to,
                               float t) {
    // Clamped, so a weight outside 0 to 1 gives one of the two end colours and never overshoots.
    const float k = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

}  // namespace

bool OrderTicketMotion::ReduceMotion() {
    Feel::GameFeelService* feel = Feel::GameFeelService::Instance();
    // Without the service, motion stays on.
    return feel != nullptr && feel->Settings().reduceMotion;
}

// Fast at first, then slowing: p = 0.5 already gives 0.875. It does not clamp, so callers pass p
// between 0 and 1.
float OrderTicketMotion::OutCubic(float p) {
    const float inverse = 1.0f - p;
    return 1.0f - inverse * inverse * inverse;
}

// Teal above 0.4, fading to amber at 0.2 and on to red at 0. So 0.3 is halfway between amber and
// teal, and 0.1 halfway between red and amber. The bands meet at the same colour, so the bar never
// jumps.
OrderTicketMotion::Color OrderTicketMotion::PatienceColor(float p, float pulseWeight) {
    Color color;
    if (p > 0.4f) {
        color = Teal;
    } else if (p > 0.2f) {
        color = Blend(Amber, Teal, (p - 0.2f) / 0.2f);
    } else {
        color = Blend(Red, Amber, p / 0.2f);
    }
    return pulseWeight > 0.0f ? Blend(color, Color::White(), pulseWeight) : color;
}

void OrderTicketMotion::AddPatienceTrack(Image& fill) {
    RectTransform& fillRect = RectTransform::Of(fill.GetGameObject());
    RectTransform* parent = fillRect.ParentRect();
    RectTransform& track = RectTransform::Create("PatienceTrack", parent);
    track.SetAnchors(fillRect.AnchorMin(), fillRect.AnchorMax());
    track.SetPivot(fillRect.Pivot());
    track.SetOffsetMin(fillRect.OffsetMin());
    track.SetOffsetMax(fillRect.OffsetMax());
    // Taking the fill's place among its siblings pushes the fill one further on, so the track is
    // drawn behind it.
    track.GetTransform().SetSiblingIndex(fillRect.GetTransform().GetSiblingIndex());
    Image* image = track.GetGameObject().AddComponent<Image>();
    image->color = Color{0.13f, 0.22f, 0.2f, 0.16f};
    image->raycastTarget = false;
}

void OrderTicketMotion::CheckStroke(RectTransform& parent, Vector2 position, Vector2 size, float angle) {
    RectTransform& stroke = RectTransform::Create("Stroke", &parent);
    stroke.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    stroke.SetAnchoredPosition(position);
    stroke.SetSizeDelta(size);
    stroke.SetLocalRotationZ(angle);
    Image* image = stroke.GetGameObject().AddComponent<Image>();
    image->color = Color::White();
    image->raycastTarget = false;
}

GameObject& OrderTicketMotion::BuildCheck(RectTransform& tile) {
    RectTransform& check = RectTransform::Create("SuccessCheck", &tile);
    // Pinned to the tile's lower right corner.
    check.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    check.SetAnchoredPosition({-8.0f, 9.0f});
    check.SetSizeDelta({27.0f, 27.0f});
    Image* image = check.GetGameObject().AddComponent<Image>();
    image->sprite = HudArt::Current().LoadSprite(CircleSprite).value_or(std::string());
    image->color = Green;
    image->raycastTarget = false;
    // A short and a long stroke, turned 90 degrees apart, make the tick.
    CheckStroke(check, {-5.0f, -1.0f}, {10.0f, 3.5f}, -45.0f);
    CheckStroke(check, {3.0f, 1.0f}, {16.0f, 3.5f}, 45.0f);
    // Stays hidden until Remove is called with success.
    check.GetGameObject().SetActive(false);
    return check.GetGameObject();
}

void OrderTicketMotion::Bind(RectTransform& content, Image* fill, Image& tile) {
    _slot = &RectTransform::Of(GetGameObject());
    _content = &content;
    _fill = fill;
    _tile = &tile;
    // Remembered so that Snap can take off an exit tint; a tile colour set after Bind is lost at
    // the next Snap.
    _tileColor = tile.color;
    CanvasGroup* group = content.GetGameObject().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = content.GetGameObject().AddComponent<CanvasGroup>();
    }
    group->SetBlocksRaycasts(false);
    _alpha = group;
    _check = &BuildCheck(RectTransform::Of(tile.GetGameObject()));
    // Comes last because it resets the content, alpha group and check wired above.
    Snap();
}

void OrderTicketMotion::Snap() {
    // Set before the painting at the end, which is skipped while the ticket is being removed.
    _phase = Phase::Idle;
    _time = 0.0f;
    // Makes the next FollowLayout only record the slot, so a ticket that returns does not glide in
    // from an old position.
    _layoutSeeded = false;
    // A full duration means that no glide is under way.
    _reflowTime = ReflowDuration;
    _action = Vector2();
    _reflowFrom = Vector2();
    _reflow = Vector2();
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    content->GetTransform().SetLocalScale(Vector3::One());
    SetContentAlpha(1.0f);
    if (GameObject* check = _check.Get()) {
        check->SetActive(false);
    }
    if (Image* tile = _tile.Get()) {
        tile->color = _tileColor;
    }
    ApplyPose();
    PaintPatience();
}

void OrderTicketMotion::SetProgress(float progress) {
    // Keeps a late progress update from changing the bar's length or its exit colour.
    if (IsRemoving()) {
        return;
    }
    _progress = Mathf::Clamp01(progress);
    if (Image* fill = _fill.Get()) {
        fill->SetFillAmount(_progress);
    }
    PaintPatience();
}

void OrderTicketMotion::PaintPatience() {
    Image* fill = _fill.Get();
    if (fill == nullptr || IsRemoving()) {
        return;
    }
    float weight = 0.0f;
    if (_progress > 0.0f && _progress <= 0.2f && !ReduceMotion()) {
        // The sine is brought into 0 to 1 and then scaled, so at most 12 percent white is mixed
        // in. One pulse takes about 1.26 seconds (2 pi / 5) of unscaled time.
        weight = Mathf::Clamp01((std::sin(5.0f * Time::UnscaledTime()) * 0.5f + 0.5f) * 0.12f);
    }
    fill->color = PatienceColor(_progress, weight);
}

void OrderTicketMotion::PlayEnter() {
    RectTransform* slot = _slot.Get();
    if (_content.Get() == nullptr || IsRemoving()) {
        return;
    }
    _phase = Phase::Enter;
    const int index = slot != nullptr ? slot->GetTransform().GetSiblingIndex() : 0;
    // A negative start time is a delay, because Update clamps it to zero progress. Slot 2 starts
    // at -0.08 and stays invisible for 0.08 seconds; from slot 3 on the delay is 0.12.
    _time = -static_cast<float>(std::min(index, 3)) * 0.04f;
    SetContentAlpha(0.0f);
    // The same offset Update gives at zero progress, so the first step does not jump.
    _action = ReduceMotion() ? Vector2() : Vector2(-24.0f, 0.0f);
    ApplyPose();
}

void OrderTicketMotion::Remove(bool success) {
    if (IsRemoving()) {
        return;
    }
    _time = 0.0f;
    // The exit starts from the current offset, and below from the current alpha, so a ticket
    // removed while still entering does not jump.
    _exitStart = _action;
    _phase = success ? Phase::Success : Phase::Fail;
    if (_content.Get() == nullptr) {
        DestroyTicket();
        return;
    }
    _exitAlpha = ContentAlpha();
    if (GameObject* check = _check.Get()) {
        check->SetActive(success);
    }
    const Color exitColor = success ? Green : Red;
    if (Image* tile = _tile.Get()) {
        // Tinting once is enough: Update repaints the patience colour only in the Idle phase.
        tile->color = exitColor;
    }
    if (Image* fill = _fill.Get()) {
        fill->color = exitColor;
    }
    ApplyPose();
}

void OrderTicketMotion::FollowLayout() {
    RectTransform* slot = _slot.Get();
    if (slot == nullptr || _content.Get() == nullptr) {
        return;
    }
    const Vector2 position = slot->AnchoredPosition();
    // The distance is squared, so moves of up to 0.1 units do not start a glide.
    if (_layoutSeeded && !ReduceMotion() && (_lastSlot - position).SqrMagnitude() > 0.01f) {
        _reflowTime = 0.0f;
        // Keeps the content where it was seen. If the slot goes from x = 200 to 100, the offset
        // starts at 100 and eases to 0. With 30 left over from an earlier glide it starts at 130,
        // so glides can overlap without a jump.
        _reflowFrom = _lastSlot - position + _reflow;
        _reflow = _reflowFrom;
    }
    _lastSlot = position;
    _layoutSeeded = true;
    // Applied right away, so the canvas is not drawn with the content already at the new slot.
    ApplyPose();
}

void OrderTicketMotion::Update() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // Unscaled, so tickets keep moving while game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    _reflowTime += dt;
    _time += dt;
    const bool reduce = ReduceMotion();
    _reflow =
        reduce ? Vector2() : _reflowFrom * (1.0f - OutCubic(std::min(_reflowTime / ReflowDuration, 1.0f)));

    float scale = 1.0f;
    switch (_phase) {
        case Phase::Enter: {
            const float c = Mathf::Clamp01(_time / EnterDuration);
            const float e = OutCubic(c);
            SetContentAlpha(e);
            _action = reduce ? Vector2() : Vector2(24.0f * e - 24.0f, 0.0f);
            if (c >= 1.0f) {
                _phase = Phase::Idle;
            }
            break;
        }
        case Phase::Idle:
            PaintPatience();
            break;
        case Phase::Success:
        case Phase::Fail: {
            const bool success = _phase == Phase::Success;
            // Success holds for the whole ConfirmDuration and then leaves. A failure takes
            // FailDuration in all, with the exit as its last part.
            const float wait = success ? ConfirmDuration : FailDuration - ExitDuration;
            const float c = Mathf::Clamp01((_time - wait) / ExitDuration);
            if (success) {
                // Half a sine wave: the ticket swells to 1.035 midway through the confirmation and
                // is back at 1 when the exit begins.
                scale = reduce ? 1.0f
                               : 1.0f + 0.035f * std::sin(std::numbers::pi_v<float> *
                                                          Mathf::Clamp01(_time / ConfirmDuration));
                // Squaring c makes the slide speed up: 8 units left of the start at c = 0.5, 32 at
                // the end.
                _action = reduce ? Vector2() : Vector2(_exitStart.x - 32.0f * c * c, _exitStart.y);
            } else {
                // A failed ticket shrinks to about 0.92 and keeps its offset.
                scale = reduce ? 1.0f : 1.0f - 0.07999998f * std::min(c * c, 1.0f);
            }
            SetContentAlpha((1.0f - c) * _exitAlpha);
            if (c >= 1.0f) {
                DestroyTicket();
                // Leaves at once, so nothing more is written to a ticket given up for destruction.
                return;
            }
            break;
        }
    }
    content->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    ApplyPose();
}

void OrderTicketMotion::OnEnable() {
    // Following the slot just before rendering catches layout changes made earlier in the frame.
    // The callback captures this, so OnDisable has to remove it.
    _renderHook = Platform::UI::Canvas::Canvas::WillRenderCanvases().Subscribe([this] { FollowLayout(); });
}

void OrderTicketMotion::OnDisable() {
    Platform::UI::Canvas::Canvas::WillRenderCanvases().Unsubscribe(_renderHook);
    _renderHook = 0;
    // A disabled ticket gets no further Update to finish its exit, so it is destroyed now. Any
    // other ticket is put at rest for when it is enabled again.
    if (IsRemoving()) {
        DestroyTicket();
    } else {
        Snap();
    }
}

void OrderTicketMotion::ApplyPose() {
    if (RectTransform* content = _content.Get()) {
        content->SetAnchoredPosition(_reflow + _action);
    }
}

void OrderTicketMotion::SetContentAlpha(float alpha) {
    if (CanvasGroup* group = _alpha.Get()) {
        group->SetAlpha(alpha);
    }
}

float OrderTicketMotion::ContentAlpha() const {
    const CanvasGroup* group = _alpha.Get();
    // Without a group the content counts as opaque.
    return group != nullptr ? group->Alpha() : 1.0f;
}

void OrderTicketMotion::DestroyTicket() {
    // Destroys the whole ticket object, not just this component.
    Platform::Engine::Object::Destroy(&GetGameObject());
}

}  // namespace Hobnook::Gameplay::HUD
