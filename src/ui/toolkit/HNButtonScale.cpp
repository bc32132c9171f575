/*
 * Tweens the object's local scale down on press and back on release, and fires one callback shared
 * by all instances on press. Awake records the resting scale, and both targets are computed from
 * it rather than from the current scale, so quick repeated presses cannot shrink the button
 * further and further.
 */
#include "ui/toolkit/HNButtonScale.h"

#include <exception>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"

namespace HN::UI {

namespace {

HNButtonScale::ClickCue& Cue() {
    static HNButtonScale::ClickCue cue;
    return cue;
}

}  // namespace

void HNButtonScale::SetClickCue(ClickCue cue) {
    Cue() = std::move(cue);
}

void HNButtonScale::ResetStatics() {
    Cue() = nullptr;
}

void HNButtonScale::Awake() {
    _baseScale = GetTransform().LocalScale();
}

void HNButtonScale::OnDestroy() {
    KillTween();
}

void HNButtonScale::KillTween() {
    if (_tween != nullptr) {
        _tween->Kill();
        _tween = nullptr;
    }
}

void HNButtonScale::TweenTo(const Platform::Engine::Vector3& scale) {
    // The old tween has to go first, or a quick release would leave two tweens writing the same
    // scale.
    KillTween();
    auto tween = Platform::Tween::Tweens::Scale(GetTransform(), scale, TweenDuration);
    tween->SetEase(Platform::Tween::Ease::OutQuad).SetTimeBase(Platform::Tween::TimeBase::Unscaled).SetLink(GetGameObject());
    _tween = Platform::Tween::TweenDriver::Shared().Play(tween);
}

bool HNButtonScale::OnPointerDown(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    TweenTo(_baseScale * PressedScale);
    // Calling an empty std::function throws, so an unbound cue is skipped. A std::exception from a
    // bound cue is logged and the press carries on.
    if (const ClickCue& cue = Cue()) {
        try {
            cue();
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string("[HNButtonScale] click cue failed: ") + error.what());
        }
    }
    // The press still reaches the button on the same object.
    return false;
}

bool HNButtonScale::OnPointerUp(Platform::UI::Canvas::PointerEventData& data) {
    (void)data;
    TweenTo(_baseScale);
    return false;
}

}  // namespace HN::UI
