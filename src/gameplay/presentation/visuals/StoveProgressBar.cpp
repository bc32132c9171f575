/*
 * Draws a stove's cooking progress as a camera-facing bar that changes colour and shakes while
 * food burns. Start finds the stove and builds the bar, then LateUpdate reads the stove's state
 * and works out visibility, fill, colour and shake offset in that order. The shake clock lives
 * across frames and goes back to zero whenever burning or cooking stops, so each burn starts its
 * shake afresh.
 */
#include "gameplay/presentation/visuals/StoveProgressBar.h"

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/visuals/CounterViews.h"
#include "gameplay/presentation/visuals/MainCameraCache.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Counters {

void StoveProgressBar::Awake() {
    // A stove with this bar also gets its smoke and fire, and the check keeps an already attached
    // controller from being doubled.
    if (GetComponent<StoveVfxController>() == nullptr) {
        GetGameObject().AddComponent<StoveVfxController>();
    }
}

void StoveProgressBar::Start() {
    _stove = FindCounterView<IStoveCounterView>(GetGameObject());
    BuildBar("CookBar", width, height, cookColor);
}

void StoveProgressBar::LateUpdate() {
    if (_stove == nullptr || Root() == nullptr) {
        return;
    }
    const bool cooking = _stove->IsCooking();
    const bool burning = _stove->IsBurning();
    SetShown(cooking);
    if (!cooking) {
        _burnShakeTime = 0.0f;
        _wasBurning = false;
        _burnOffset = Vector2::Zero();
        return;
    }
    SetFill(Platform::Engine::Mathf::Clamp01(_stove->CookProgress01()));
    SetFillColor(burning ? burnColor : cookColor);
    const Vector3 position = _stove->HolderPoint().Position() + Vector3::Up() * heightAbovePan;
    // The first argument is a plain true because the early return above has already ruled out a
    // stove that isn't cooking.
    if (Feel::FeelMotionMath::ShouldShakeBurnBar(true, burning)) {
        if (!_wasBurning) {
            _burnShakeTime = 0.0f;
        }
        _burnShakeTime += Platform::Engine::Time::DeltaTime();
        _burnOffset = Feel::FeelMotionMath::BurnBarShakeOffsetWorld(
            _burnShakeTime, burnShakeSpeed, burnShakeUiAmount * Feel::GameFeelService::CurrentShakeScale(),
            uiPxToWorld);
        _wasBurning = true;
    } else {
        _burnShakeTime = 0.0f;
        _wasBurning = false;
        _burnOffset = Vector2::Zero();
    }
    PlaceFacingCamera(position, _burnOffset, false);
}

void StoveProgressBar::OnDisable() {
    _burnShakeTime = 0.0f;
    _wasBurning = false;
    CounterProgressBar::OnDisable();
}

}  // namespace Hobnook::Gameplay::Counters
