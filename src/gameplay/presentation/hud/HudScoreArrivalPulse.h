#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Platform::UI::Canvas {
class RectTransform;
}

namespace Hobnook::Gameplay::HUD {

// The score label's swell when a flying score arrives: 0.18 s, up to 7 %,
// restarted by each arrival without taking a new rest scale.
class HudScoreArrivalPulse : public Platform::Engine::Component {
public:
    static constexpr float PulseSeconds = 0.18f;

    static void Play(Platform::UI::Canvas::RectTransform* target);

    bool IsPlaying() const { return _playing; }
    Platform::Engine::Vector3 RestScale() const { return _rest; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    float _remaining = 0.0f;
    Platform::Engine::Vector3 _rest = Platform::Engine::Vector3::One();
    bool _playing = false;
};

}  // namespace Hobnook::Gameplay::HUD
