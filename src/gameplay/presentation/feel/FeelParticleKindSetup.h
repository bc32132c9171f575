#pragma once

#include "gameplay/presentation/feel/FeelParticlePool.h"

namespace Hobnook::Gameplay::Feel {

// How each pooled effect kind looks and moves: its main settings, shape,
// motion over its life, fade, size curve and renderer. Applied once when the
// pool builds a system; the emission rules overwrite counts and rates later.
class FeelParticleKindSetup {
public:
    // Keys of every kind's fade: the tint at 0, 0.55 and 1, alpha 1 → 0.85 → 0.
    static constexpr float FadeMidColorTime = 0.55f;
    static constexpr float FadeMidAlphaTime = 0.4f;
    static constexpr float FadeMidAlpha = 0.85f;
    // The life fraction of every kind's size peak.
    static constexpr float SizePeakTime = 0.15f;

    static void Configure(Platform::Fx::ParticleSystem& system, FeelParticlePool::Kind kind);

private:
    static void ConfigureBurst(Platform::Fx::ParticleSystem& system);
    static void ConfigureDustRing(Platform::Fx::ParticleSystem& system);
    static void ConfigureChopComplete(Platform::Fx::ParticleSystem& system);
    static void ConfigureDeliverCoin(Platform::Fx::ParticleSystem& system);
    static void ConfigureDeliverMoney(Platform::Fx::ParticleSystem& system);
    static void ConfigureDashSmoke(Platform::Fx::ParticleSystem& system);
    static void ConfigureRunDust(Platform::Fx::ParticleSystem& system);
    static void ConfigureRenderer(Platform::Fx::ParticleSystem& system, FeelParticlePool::Kind kind);
};

}  // namespace Hobnook::Gameplay::Feel
