/*
 * Start finds the sink and builds the bar, and LateUpdate then polls the sink to show, fill and
 * place it above the holder point. A hidden bar skips filling and placing, and without a sink or
 * bar root nothing happens.
 */
#include "gameplay/presentation/visuals/SinkProgressBar.h"

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/visuals/CounterViews.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Counters {

void SinkProgressBar::Start() {
    _sink = FindCounterView<ISinkCounterView>(GetGameObject());
    BuildBar("WashBar", width, height, fillColor);
}

void SinkProgressBar::LateUpdate() {
    if (_sink == nullptr || Root() == nullptr) {
        return;
    }
    const bool visible = Feel::FeelMotionMath::ShouldShowWashBar(_sink->IsWashing());
    SetShown(visible);
    if (!visible) {
        return;
    }
    SetFill(_sink->WashProgress01());
    PlaceFacingCamera(_sink->HolderPoint().Position() + Vector3::Up() * heightAboveSink, Vector2::Zero(), false);
}

}  // namespace Hobnook::Gameplay::Counters
