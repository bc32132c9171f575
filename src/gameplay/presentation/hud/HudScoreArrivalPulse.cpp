/*
 * Swells a label briefly and returns it to its own scale. Play puts the component on the target
 * when needed and starts its timer, LateUpdate runs the swell, and OnDisable undoes one cut short.
 */
#include "gameplay/presentation/hud/HudScoreArrivalPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::HUD {

void HudScoreArrivalPulse::Play(Platform::UI::Canvas::RectTransform* target) {
    if (target == nullptr || !target->IsAlive() || !target->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    Platform::Engine::GameObject& object = target->GetGameObject();
    HudScoreArrivalPulse* pulse = object.GetComponent<HudScoreArrivalPulse>();
    if (pulse == nullptr) {
        pulse = object.AddComponent<HudScoreArrivalPulse>();
    }
    // The rest scale is taken only while idle. A restart in mid-swell would otherwise store the
    // swollen scale, and the label would grow with each arrival.
    if (!pulse->_playing) {
        pulse->_rest = object.GetTransform().LocalScale();
    }
    pulse->_playing = true;
    pulse->_remaining = PulseSeconds;
}

void HudScoreArrivalPulse::LateUpdate() {
    if (!_playing) {
        return;
    }
    _remaining = std::max(0.0f, _remaining - Platform::Engine::Time::UnscaledDeltaTime());
    // The sine is 0 at both ends and 1 halfway, so the scale peaks at 1.07 after 0.09 s and is
    // back at rest when the time runs out.
    const float factor =
        OrderTicketMotion::ReduceMotion()
            ? 1.0f
            : 1.0f + 0.07f * std::sin(std::numbers::pi_v<float> * (1.0f - _remaining / PulseSeconds));
    GetTransform().SetLocalScale(_rest * factor);
    if (_remaining <= 0.0f) {
        _playing = false;
    }
}

// LateUpdate does not run while disabled, so the rest scale has to be restored here.
void HudScoreArrivalPulse::OnDisable() {
    if (_playing) {
        GetTransform().SetLocalScale(_rest);
    }
    _playing = false;
}

}  // namespace Hobnook::Gameplay::HUD
