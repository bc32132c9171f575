#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/canvas/PointerEventData.h"

namespace Platform::Tween {
class Tween;
}

namespace HN::UI {

// The press feedback of every kit button: it shrinks a little while held, back
// on release, and plays the click cue on press. The cue goes through a hook
// the app binds at start-up to the audio service, so the kit knows no sound.
class HNButtonScale : public Platform::Engine::Component, public Platform::UI::Canvas::IPointerHandler {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float TweenDuration = 0.1f;

    using ClickCue = std::function<void()>;
    static void SetClickCue(ClickCue cue);
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;
    bool OnPointerDown(Platform::UI::Canvas::PointerEventData& data) override;
    bool OnPointerUp(Platform::UI::Canvas::PointerEventData& data) override;

    Platform::Engine::Vector3 BaseScale() const { return _baseScale; }

private:
    void TweenTo(const Platform::Engine::Vector3& scale);
    void KillTween();

    Platform::Engine::Vector3 _baseScale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<Platform::Tween::Tween> _tween;
};

}  // namespace HN::UI
