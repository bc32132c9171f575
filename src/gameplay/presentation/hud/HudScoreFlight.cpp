/*
 * Moves a label along a curve to a target and destroys it on arrival. Begin must come first, as it
 * stores the start, the target and the parent; until then Update does nothing. Each frame turns
 * elapsed time into progress and progress into a pose, which is applied to the label. A null _rect
 * marks a flight that has not begun or is already finished.
 */
#include "gameplay/presentation/hud/HudScoreFlight.h"

#include <algorithm>

#include "gameplay/presentation/hud/HudScoreArrivalPulse.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::HUD {

using Platform::Engine::Mathf;
using Platform::UI::Canvas::CanvasGroup;
using Platform::UI::Canvas::RectTransform;

void HudScoreFlight::Begin(RectTransform& target, bool perfect) {
    RectTransform& own = RectTransform::Of(GetGameObject());
    _rect = &own;
    _parent = own.ParentRect();
    _target = &target;
    _start = own.AnchoredPosition();
    CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = GetGameObject().AddComponent<CanvasGroup>();
    }
    // The label crosses other elements on its way and must not catch input meant for them.
    group->SetBlocksRaycasts(false);
    _alpha = group;
    _time = 0.0f;
    _pop = perfect ? 1.2f : 1.1f;
}

float HudScoreFlight::Progress(float time) {
    // Time within the hold gives a negative value, clamped to 0, so the label waits at its start.
    // Progress reaches 1 at 0.08 + 0.55 = 0.63 s.
    return Mathf::Clamp01((time - Hold) / Duration);
}

HudScoreFlight::Pose HudScoreFlight::Evaluate(Vector2 start, Vector2 end, float a, float pop,
                                              bool reduceMotion) {
    Pose pose;
    if (reduceMotion) {
        pose.position = start;
        pose.alpha = 1.0f - a;
        return pose;
    }
    // Smoothstep eases the path at both ends. Scale and alpha below use the plain a, so their
    // thresholds are shares of the flight time.
    const float g = a * a * (3.0f - 2.0f * a);
    // The height grows with the distance: 100 units give 18, and 1000 would give 180 but are held
    // to 64.
    const float h = std::min(0.18f * Vector2::Distance(start, end), MaxArcHeight);
    const Vector2 control = (start + end) * 0.5f + Vector2(0.0f, h);
    const float u = 1.0f - g;
    pose.position = start * (u * u) + control * (2.0f * g * u) + end * (g * g);
    // Grows to pop by a = 0.18, stays there until 0.55 because the clamp gives 0, then shrinks to
    // 0.55 at the end.
    pose.scale = a < 0.18f ? 1.0f + (pop - 1.0f) * a / 0.18f
                           : pop + (0.55f - pop) * Mathf::Clamp01((a - 0.55f) / 0.45f);
    pose.alpha = 1.0f - Mathf::Clamp01((a - 0.85f) / 0.15f);
    return pose;
}

// Worked out anew each frame, so the flight follows a target that moves. If one of the rects is
// gone, the start serves as the end.
HudScoreFlight::Vector2 HudScoreFlight::EndPoint() const {
    RectTransform* target = _target.Get();
    RectTransform* parent = _parent.Get();
    RectTransform* own = _rect.Get();
    if (target == nullptr || parent == nullptr || own == nullptr) {
        return _start;
    }
    const Vector2 centre = target->GetRect().Center();
    const Vector2 inParent = parent->WorldToLocal(target->LocalToWorld(centre));
    const Platform::Engine::Rect parentRect = parent->GetRect();
    const Vector2 anchor = own->AnchorMin();
    // An anchored position counts from the anchor, not from the parent's origin, so the anchor's
    // point within the parent is subtracted.
    return inParent -
           (parentRect.Position() + Vector2(parentRect.width * anchor.x, parentRect.height * anchor.y));
}

void HudScoreFlight::Update() {
    RectTransform* own = _rect.Get();
    if (own == nullptr) {
        return;
    }
    RectTransform* target = _target.Get();
    // Without a visible target the flight ends at once, with no pulse.
    if (target == nullptr || !target->GetGameObject().ActiveInHierarchy()) {
        Platform::Engine::Object::Destroy(&GetGameObject());
        // Cleared so that OnDisable, if it runs during the destruction, does not destroy the
        // object again.
        _rect = nullptr;
        return;
    }
    _time += Platform::Engine::Time::UnscaledDeltaTime();
    const float a = Progress(_time);
    const Pose pose = Evaluate(_start, EndPoint(), a, _pop, OrderTicketMotion::ReduceMotion());
    own->SetAnchoredPosition(pose.position);
    own->GetTransform().SetLocalScale(Platform::Engine::Vector3(pose.scale, pose.scale, pose.scale));
    if (CanvasGroup* group = _alpha.Get()) {
        group->SetAlpha(pose.alpha);
    }
    if (a >= 1.0f) {
        if (!OrderTicketMotion::ReduceMotion()) {
            HudScoreArrivalPulse::Play(target);
        }
        Platform::Engine::Object::Destroy(&GetGameObject());
        _rect = nullptr;
    }
}

// A disabled flight gets no more updates and could never arrive, so it removes its object instead
// of leaving a label behind.
void HudScoreFlight::OnDisable() {
    if (_rect.Get() != nullptr) {
        Platform::Engine::Object::Destroy(&GetGameObject());
        _rect = nullptr;
    }
}

}  // namespace Hobnook::Gameplay::HUD
