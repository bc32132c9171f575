#pragma once

#include "gameplay/presentation/feel/FeelEaseKind.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Feel {

// One step of a squash-and-stretch: the target eases from the previous
// step's scale to Scale over Duration seconds.
struct SquashKey {
    Platform::Engine::Vector3 Scale;
    float Duration = 0.0f;
    FeelEaseKind Ease = FeelEaseKind::Linear;

    constexpr SquashKey() = default;
    constexpr SquashKey(const Platform::Engine::Vector3& scale, float duration, FeelEaseKind ease)
        : Scale(scale), Duration(duration), Ease(ease) {}
};

}  // namespace Hobnook::Gameplay::Feel
