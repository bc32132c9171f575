#pragma once

#include "gameplay/presentation/visuals/CounterProgressBar.h"
#include "platform/engine/Routine.h"

namespace Hobnook::Gameplay::Counters {

class ICuttingCounterView;

// The bar over a cutting board while a chop is under way; it gives a short
// shake on every chop counted.
class CuttingProgressBar : public CounterProgressBar {
public:
    float heightAboveBoard = 0.55f;
    float width = 0.7f;
    float height = 0.12f;
    Color fillColor{0.95f, 0.75f, 0.2f, 1.0f};
    float shakeAmplitude = 0.05f;
    float shakeSegmentDuration = 0.05f;

    static constexpr int ShakeSegments = 4;

    Vector2 ShakeOffset() const { return _shakeOffset; }
    bool IsShaking() const { return static_cast<bool>(_shakeRoutine); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RestartShake();
    void StopShake();
    Platform::Engine::Routine ShakeRoutine(float amplitude, float segment);

    ICuttingCounterView* _board = nullptr;
    int _lastProgress = -1;
    Platform::Engine::RoutineHandle _shakeRoutine;
    Vector2 _shakeOffset;
};

}  // namespace Hobnook::Gameplay::Counters
