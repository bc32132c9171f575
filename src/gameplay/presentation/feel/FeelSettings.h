#pragma once

#include <string>

#include "gameplay/presentation/feel/HitStopPolicy.h"

namespace Hobnook::Gameplay::Feel {

// The tuning of the client-side effects: how hard the camera shakes, how many
// particles a burst spawns, whether a chop freezes time for a moment and for
// whom, and the reduce-motion switch. Intensities outside 0..1 are kept as
// given and clamped wherever they are used. The derived values hold no rules
// of their own: they are the FeelMotionMath rules of the same role.
class FeelSettings {
public:
    static constexpr const char* RuntimeDefaultsName = "FeelSettings_RuntimeDefaults";

    std::string name;
    // A runtime-defaults record is hidden and never saved with the scene.
    bool hiddenAndNotSaved = false;

    float globalIntensity = 1.0f;
    float shakeIntensity = 1.0f;
    float particleIntensity = 1.0f;
    bool hitStopEnabled = true;
    HitStopPolicy hitStopPolicy = HitStopPolicy::B;
    bool reduceMotion = false;

    float EffectiveShakeScale() const;
    // reduceMotion does not reduce particles.
    float EffectiveParticleScale() const;
    bool AllowsHitStop() const;
    // A result of 0 or less means: start no shake.
    float ScaleShake(float baseIntensity) const;
    // A result below 1 means: spawn nothing.
    int ScaleParticleCount(int baseCount) const;

    // The in-memory record a feel service uses when its scene assigns none.
    static FeelSettings CreateRuntimeDefaults();
};

}  // namespace Hobnook::Gameplay::Feel
