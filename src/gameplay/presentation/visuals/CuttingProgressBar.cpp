/*
 * Turns a cutting board's replicated state into a bar, polling it once per LateUpdate. Start finds
 * the board on the same object and builds the bar. Each later update decides visibility, sets the
 * fill, compares the chop count with the last one seen, and places the bar with the current shake
 * offset. That offset is written by a routine which runs across frames and is restarted when the
 * count changes.
 */
#include "gameplay/presentation/visuals/CuttingProgressBar.h"

#include <algorithm>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/visuals/CounterViews.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Counters {

void CuttingProgressBar::Start() {
    _board = FindCounterView<ICuttingCounterView>(GetGameObject());
    BuildBar("ChopBar", width, height, fillColor);
}

void CuttingProgressBar::LateUpdate() {
    if (_board == nullptr || Root() == nullptr) {
        return;
    }
    const int required = _board->RequiredChops();
    const bool visible = _board->IsChopping() && required > 0;
    SetShown(visible);
    if (!visible) {
        // Forgetting the count means that a bar which comes back with chops already done shakes
        // once on its first visible frame.
        _lastProgress = -1;
        return;
    }
    const int done = _board->ChopProgress();
    // Two of five chops gives 0.4, and seven of three is clamped to 1.
    SetFill(Platform::Engine::Mathf::Clamp01(static_cast<float>(done) / static_cast<float>(std::max(1, required))));
    if (done >= 1 && done != _lastProgress) {
        _lastProgress = done;
        RestartShake();
    } else if (done == 0) {
        _lastProgress = 0;
    }
    PlaceFacingCamera(_board->HolderPoint().Position() + Vector3::Up() * heightAboveBoard, _shakeOffset, true);
}

// The old routine is stopped first so that two never write the same offset. If the shake scale
// brings the amplitude to zero, the bar is left at rest.
void CuttingProgressBar::RestartShake() {
    StopShake();
    const float amplitude = shakeAmplitude * Feel::GameFeelService::CurrentShakeScale();
    if (amplitude <= 0.0f) {
        return;
    }
    _shakeRoutine = StartRoutine(ShakeRoutine(amplitude, shakeSegmentDuration));
}

void CuttingProgressBar::StopShake() {
    if (_shakeRoutine) {
        StopRoutine(_shakeRoutine);
        _shakeRoutine = {};
    }
    _shakeOffset = Vector2::Zero();
}

// Holds each random offset for one segment, so the defaults give 4 x 0.05 = 0.2 s. Unscaled time
// keeps the shake going while game time is paused, and the do-while shows each offset for at least
// one frame. Clearing the handle at the end is what makes IsShaking false.
Platform::Engine::Routine CuttingProgressBar::ShakeRoutine(float amplitude, float segment) {
    for (int i = 0; i < ShakeSegments && Root() != nullptr; ++i) {
        _shakeOffset = Vector2(Platform::Engine::Random::Range(-amplitude, amplitude),
                               Platform::Engine::Random::Range(-amplitude, amplitude));
        const float end = Platform::Engine::Time::UnscaledTime() + segment;
        do {
            co_await Platform::Engine::NextFrame{};
        } while (Platform::Engine::Time::UnscaledTime() < end && Root() != nullptr);
    }
    _shakeOffset = Vector2::Zero();
    _shakeRoutine = {};
}

void CuttingProgressBar::OnDisable() {
    StopShake();
    _lastProgress = -1;
    CounterProgressBar::OnDisable();
}

void CuttingProgressBar::OnDestroy() {
    StopShake();
    CounterProgressBar::OnDestroy();
}

}  // namespace Hobnook::Gameplay::Counters
