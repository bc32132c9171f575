/*
 * Plays a countdown on one text label as a single tween sequence made afresh for each count.
 * ShowCountdown resets the label, appends a pop, a sound, a hold and a shrink for each digit, then
 * an outro whose completion hides the label and raises CountdownFinished. The running sequence is
 * kept in _anim, which tells whether a count is on and lets a restart or the component's
 * destruction kill it. Callbacks reach the overlay through a handle and check it, since they run
 * on later frames.
 */
#include "ui/screens/hud/CountdownOverlay.h"

#include <string>

#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::Tweens;

namespace {

// Returns the tween as the general pointer type, so an eased tween can be passed straight to
// Append or Join.
Platform::Tween::TweenPtr Eased(std::shared_ptr<Platform::Tween::ValueTween> tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

}  // namespace

GameObject* CountdownOverlay::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("CountdownOverlay", &parent));
    auto* overlay = root->GetGameObject().AddComponent<CountdownOverlay>();
    Canvas::Text* label = HNUIFactory::CreateOutlinedText("CountLabel", root, "3", 111.0f, 0.18f, false,
                                                          Canvas::TextAlignment::Center, HNTheme::TextWhite,
                                                          HNTheme::FontPromo());
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(label->GetGameObject()), {0.5f, 0.5f},
                             {282.0f, 226.0f});
    overlay->Label = label;
    return &root->GetGameObject();
}

void CountdownOverlay::SetLabelAlpha(float alpha) {
    if (Canvas::Text* label = Label.Get()) {
        label->color.a = alpha;
    }
}

void CountdownOverlay::SetLabelScale(float scale) {
    if (Canvas::Text* label = Label.Get()) {
        label->GetTransform().SetLocalScale(Uniform(scale));
    }
}

// False before the first count and again by the time CountdownFinished is raised, because
// completion clears _anim first.
bool CountdownOverlay::IsCounting() const {
    return _anim != nullptr && _anim->IsActive();
}

void CountdownOverlay::ShowCountdown(int countFrom) {
    GetGameObject().SetActive(true);
    // The old sequence goes before the label is reset; otherwise its tweens would keep writing
    // scale and alpha against the new ones.
    if (_anim != nullptr) {
        _anim->Kill();
        _anim.reset();
    }
    Canvas::Text* label = Label.Get();
    // Without a label no sequence is made, so CountdownFinished is not raised for this call.
    if (label == nullptr) {
        return;
    }
    // A finished count leaves the label inactive and a killed one leaves it half scaled or faded,
    // so every start restores all of it.
    label->GetGameObject().SetActive(true);
    label->GetTransform().SetLocalEulerAngles(Vector3::Zero());
    SetLabelScale(1.0f);
    SetLabelAlpha(1.0f);

    Platform::Engine::Handle<CountdownOverlay> self(this);
    Platform::Engine::Transform& labelTransform = label->GetTransform();
    std::shared_ptr<Platform::Tween::Sequence> sequence = HNTween::NewSequence(GetGameObject(), false);
    _anim = sequence;
    // One digit takes 0.18 s up, 0.08 s back, 0.35 s hold and 0.14 s shrink, 0.75 s in all, which
    // is DigitSeconds; change these together. With countFrom at 0 or below the loop adds nothing
    // and only the outro plays, on whatever text the label has.
    for (int digit = countFrom; digit >= 1; --digit) {
        sequence->AppendCallback([self, digit] {
            if (CountdownOverlay* overlay = self.Get()) {
                if (Canvas::Text* shown = overlay->Label.Get()) {
                    shown->text = std::to_string(digit);
                }
                overlay->SetLabelAlpha(1.0f);
                overlay->SetLabelScale(0.65f);
            }
        });
        sequence->Append(
            Eased(Tweens::Scale(labelTransform, Uniform(ScaleBounce), AnimationTime * 0.45f), Ease::OutBack));
        sequence->Append(
            Eased(Tweens::Scale(labelTransform, Uniform(1.0f), AnimationTime * 0.2f), Ease::InOutSine));
        // The sound comes once the pop has settled, 0.26 s into the digit, not when the digit
        // appears.
        sequence->AppendCallback([] {
            if (Hobnook::Gameplay::Feel::IFeelCuePlayer* audio =
                    Hobnook::Gameplay::Feel::IFeelCuePlayer::Current()) {
                audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::CountDown);
            }
        });
        sequence->AppendInterval(HoldTime);
        sequence->Append(Eased(Tweens::Scale(labelTransform, Uniform(0.2f), 0.14f), Ease::InQuart));
        // Joined, so it starts with the shrink; at 0.1 s against 0.14 s it ends first and does not
        // lengthen the digit.
        sequence->Join(Eased(Canvas::CanvasTweens::Fade(*label, 0.0f, 0.1f), Ease::InQuart));
    }
    // The last digit has just ended at scale 0.2 and alpha 0. Without this reset the outro would
    // shrink a label nobody can see.
    sequence->AppendCallback([self] {
        if (CountdownOverlay* overlay = self.Get()) {
            overlay->SetLabelScale(1.0f);
            overlay->SetLabelAlpha(1.0f);
        }
    });
    sequence->Append(Eased(Tweens::Scale(labelTransform, Uniform(0.0f), OutroSeconds), Ease::InQuart));
    sequence->Join(Eased(Canvas::CanvasTweens::Fade(*label, 0.0f, OutroSeconds), Ease::InQuart));
    sequence->OnComplete([self] {
        CountdownOverlay* overlay = self.Get();
        if (overlay == nullptr) {
            return;
        }
        // Scale and alpha go back to full even though the label is then hidden, so its resting
        // state is ready to be shown again.
        overlay->SetLabelScale(1.0f);
        overlay->SetLabelAlpha(1.0f);
        if (Canvas::Text* shown = overlay->Label.Get()) {
            shown->GetGameObject().SetActive(false);
        }
        // Cleared before the event, so a handler that starts a new count from it does not have its
        // new sequence dropped here.
        overlay->_anim.reset();
        overlay->CountdownFinished.Raise();
    });
}

void CountdownOverlay::OnDestroy() {
    if (_anim != nullptr) {
        _anim->Kill();
        _anim.reset();
    }
}

}  // namespace HN::UI::Screens
