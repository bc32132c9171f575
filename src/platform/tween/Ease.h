#pragma once

namespace Platform::Tween {

// The easing curves screens ask for by name. Default is the curve a tween gets
// when nobody picks one: OutQuad, a gentle slow-down.
enum class Ease : int {
    Default = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    OutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    InOutElastic,
};

}  // namespace Platform::Tween
