/*
 * Works out the effective feel values by passing the stored intensities and switches to
 * FeelMotionMath, so a change to a clamping or rounding rule belongs there.
 */
#include "gameplay/presentation/feel/FeelSettings.h"

#include "gameplay/presentation/feel/FeelMotionMath.h"

namespace Hobnook::Gameplay::Feel {

float FeelSettings::EffectiveShakeScale() const {
    return FeelMotionMath::EffectiveShakeScale(globalIntensity, shakeIntensity, reduceMotion);
}

float FeelSettings::EffectiveParticleScale() const {
    return FeelMotionMath::EffectiveParticleScale(globalIntensity, particleIntensity);
}

bool FeelSettings::AllowsHitStop() const {
    return FeelMotionMath::AllowsHitStop(hitStopEnabled, reduceMotion);
}

float FeelSettings::ScaleShake(float baseIntensity) const {
    return FeelMotionMath::ScaleShakeIntensity(baseIntensity, globalIntensity, shakeIntensity, reduceMotion);
}

// Global and particle intensity are combined into one scale first, so the count is rounded once,
// not once per intensity.
int FeelSettings::ScaleParticleCount(int baseCount) const {
    return FeelMotionMath::ScaleParticleCount(baseCount, EffectiveParticleScale());
}

FeelSettings FeelSettings::CreateRuntimeDefaults() {
    FeelSettings settings;
    settings.name = RuntimeDefaultsName;
    settings.hiddenAndNotSaved = true;
    return settings;
}

}  // namespace Hobnook::Gameplay::Feel
