/*
 * Builds the banner and plays it as one tween sequence: grow, four swings, shrink. Build makes a
 * full-size root that carries the component and a Content child with the icon and label; only
 * Content is scaled, tilted and hidden, so the root stays active between runs. The tilt lives in
 * the component as a number, which the swing tweens read and write through a handle.
 */
#include "ui/screens/hud/TimeUpOverlay.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/GameHudCommon.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::Tweens;

namespace {

// Anchors and pivot all sit in the middle, so the position is the offset between the two centres.
void Centre(Canvas::RectTransform& rect, Platform::Engine::Vector2 size, Platform::Engine::Vector2 position) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// The angle is kept as a plain number: read back from the rotation, -5 degrees
// would come out as 355 and the swing would go the long way round.
Platform::Tween::TweenPtr Swing(Platform::Engine::Handle<TimeUpOverlay> overlay, float degrees,
                                float seconds) {
    // Both callbacks look the overlay up each time: once it is gone the getter gives 0 and the
    // setter does nothing.
    auto tween = Tweens::Float(
        [overlay] {
            const TimeUpOverlay* shown = overlay.Get();
            return shown != nullptr ? shown->SwingDegrees() : 0.0f;
        },
        [overlay](float value) {
            if (TimeUpOverlay* shown = overlay.Get()) {
                shown->SetSwingDegrees(value);
            }
        },
        degrees, seconds);
    tween->SetEase(Ease::InOutSine);
    return tween;
}

Platform::Tween::TweenPtr ScaleLinear(Platform::Engine::Transform& content, float scale, float seconds) {
    auto tween = Tweens::Scale(content, Vector3(scale, scale, scale), seconds);
    tween->SetEase(Ease::Linear);
    return tween;
}

}  // namespace

GameObject* TimeUpOverlay::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("TimeUpOverlay", &parent));
    auto* overlay = root->GetGameObject().AddComponent<TimeUpOverlay>();
    Canvas::RectTransform* content = HNUIFactory::CreateRect("Content", root);
    Centre(*content, {400.0f, 250.0f}, {0.0f, 0.0f});
    overlay->Content = content;

    Canvas::Image* icon = GameHudCommon::CreateTextureImage("TimerIcon", content, TimerSprite);
    Centre(Canvas::RectTransform::Of(icon->GetGameObject()), {128.0f, 128.0f}, {0.0f, -55.0f});
    overlay->TimerIcon = icon;

    Canvas::Text* label = GameHudCommon::CreateOutlinedText("Label", content, LabelKey, 61.0f);
    Hobnook::Core::Loc::Bind(label, LabelKey);
    // The label covers y 10 to 100 (55 plus or minus 45) and the icon -119 to 9 (-55 plus or minus
    // 64), so the two do not overlap.
    Centre(Canvas::RectTransform::Of(label->GetGameObject()), {360.0f, 90.0f}, {0.0f, 55.0f});
    overlay->Label = label;
    return &root->GetGameObject();
}

bool TimeUpOverlay::IsPlaying() const {
    return _anim != nullptr && _anim->IsActive();
}

void TimeUpOverlay::ShowTimeUp() {
    GetGameObject().SetActive(true);
    Canvas::RectTransform* content = Content.Get();
    // The earlier run has to stop before the new one starts, or two sequences would write the same
    // scale and tilt.
    if (_anim != nullptr) {
        _anim->Kill();
        _anim.reset();
    }
    if (content == nullptr) {
        return;
    }
    content->GetGameObject().SetActive(true);
    Platform::Engine::Transform& transform = content->GetTransform();
    // A stopped run can leave the content at any size and angle, so both are reset here.
    transform.SetLocalScale(Vector3::Zero());
    SetSwingDegrees(0.0f);

    Platform::Engine::Handle<TimeUpOverlay> self(this);
    std::shared_ptr<Platform::Tween::Sequence> sequence = HNTween::NewSequence(GetGameObject(), false);
    _anim = sequence;
    // The steps add up to 0.3 + 0.375 + 0.75 + 0.75 + 0.375 + 0.3 = 2.85 s. The middle swings
    // cover 10 degrees instead of 5 and so get twice the time.
    sequence->Append(ScaleLinear(transform, 1.0f, ScaleDuration));
    sequence->Append(Swing(self, WobbleDegrees, SwingQuarterSeconds));
    sequence->Append(Swing(self, -WobbleDegrees, SwingQuarterSeconds * 2.0f));
    sequence->Append(Swing(self, WobbleDegrees, SwingQuarterSeconds * 2.0f));
    sequence->Append(Swing(self, 0.0f, SwingQuarterSeconds));
    sequence->Append(ScaleLinear(transform, 0.0f, ScaleDuration));
    sequence->OnComplete([self] {
        TimeUpOverlay* overlay = self.Get();
        if (overlay == nullptr) {
            return;
        }
        if (Canvas::RectTransform* shown = overlay->Content.Get()) {
            shown->GetGameObject().SetActive(false);
        }
        // Dropped before the event is raised, so a listener sees IsPlaying as false and may call
        // ShowTimeUp without its new run being cleared here.
        overlay->_anim.reset();
        overlay->AnimationDone.Raise();
    });
}

void TimeUpOverlay::SetSwingDegrees(float degrees) {
    // The number is stored even without content, because the running swing reads it back.
    _swingDegrees = degrees;
    if (Canvas::RectTransform* content = Content.Get()) {
        content->GetTransform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, degrees));
    }
}

void TimeUpOverlay::OnDestroy() {
    if (_anim != nullptr) {
        _anim->Kill();
        _anim.reset();
    }
}

}  // namespace HN::UI::Screens
