/*
 * Counts particles without simulating them: playing adds the bursts due at time 0, and stopping
 * without a clear keeps the count.
 */
#include "gameplay/presentation/feel/FeelParticleEmitter.h"

#include <algorithm>

namespace Hobnook::Gameplay::Feel {

void FeelParticleEmitter::Play() {
    _playing = true;
    ++_playCount;
    for (const FeelParticleBurst& burst : _settings.bursts) {
        if (burst.time <= 0.0f) {
            Emit(burst.count);
        }
    }
}

void FeelParticleEmitter::Stop(bool clear) {
    _playing = false;
    if (clear) {
        _particleCount = 0;
    }
}

void FeelParticleEmitter::Emit(int count) {
    if (count <= 0) {
        return;
    }
    // A negative maxParticles counts as 0; with a cap of 32, 30 plus 12 gives 32.
    _particleCount = std::min(_particleCount + count, std::max(_settings.maxParticles, 0));
}

}  // namespace Hobnook::Gameplay::Feel
