#pragma once

#include "gameplay/presentation/visuals/CounterProgressBar.h"

namespace Hobnook::Gameplay::Counters {

class IStoveCounterView;

// The bar over a cooking counter: green while it cooks, red and shaking
// while the food burns.
class StoveProgressBar : public CounterProgressBar {
public:
    float heightAbovePan = 0.65f;
    float width = 1.6f;
    float height = 0.13f;
    Color cookColor{0.3f, 0.85f, 0.35f, 1.0f};
    Color burnColor{0.92f, 0.22f, 0.15f, 1.0f};
    float burnShakeSpeed = 50.0f;
    float burnShakeUiAmount = 2.0f;
    float uiPxToWorld = 0.01f;

    Vector2 BurnShakeOffset() const { return _burnOffset; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    IStoveCounterView* _stove = nullptr;
    float _burnShakeTime = 0.0f;
    bool _wasBurning = false;
    Vector2 _burnOffset;
};

}  // namespace Hobnook::Gameplay::Counters
