#pragma once

#include "gameplay/presentation/visuals/CounterProgressBar.h"

namespace Hobnook::Gameplay::Counters {

class ISinkCounterView;

// The bar over a sink while it washes; it never shakes.
class SinkProgressBar : public CounterProgressBar {
public:
    float heightAboveSink = 0.55f;
    float width = 0.7f;
    float height = 0.12f;
    Color fillColor{0.35f, 0.75f, 0.95f, 1.0f};

    void Start() override;
    void LateUpdate() override;

private:
    ISinkCounterView* _sink = nullptr;
};

}  // namespace Hobnook::Gameplay::Counters
