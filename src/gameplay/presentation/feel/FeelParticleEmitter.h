#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Feel {

// How a pooled effect draws its particles.
enum class FeelParticleRenderMode : int { Billboard = 0, SphereMesh = 1, CoinMesh = 2 };

// One emission burst: count particles at time seconds after play.
struct FeelParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// Everything a pooled effect is configured with. The engine draws particles;
// the effects layer only decides these numbers, so they are all it keeps.
struct FeelParticleSettings {
    float duration = 5.0f;
    bool looping = false;
    float startLifetimeMin = 5.0f;
    float startLifetimeMax = 5.0f;
    float startSpeedMin = 5.0f;
    float startSpeedMax = 5.0f;
    Platform::Engine::Vector3 startSizeMin{1.0f, 1.0f, 1.0f};
    Platform::Engine::Vector3 startSizeMax{1.0f, 1.0f, 1.0f};
    Platform::Engine::Color startColor = Platform::Engine::Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<FeelParticleBurst> bursts;
    bool fadeOverLifetime = false;
    // The fade's colour keys at 0 and 1; alpha runs from 1 down to 0.
    Platform::Engine::Color fadeStartColor = Platform::Engine::Color::White();
    Platform::Engine::Color fadeEndColor = Platform::Engine::Color::White();
    // Size multiplier at life fractions 0, 0.15 and 1.
    float sizeAtStart = 1.0f;
    float sizeAtPeak = 1.0f;
    float sizeAtEnd = 1.0f;
    FeelParticleRenderMode renderMode = FeelParticleRenderMode::Billboard;
    std::string materialName;
    int sortingOrder = 0;
};

// A particle system built from code: settings, play state and the particles
// emitted since the last clear. Particle motion is the renderer's business;
// the effects layer reads back only what it set and how many it emitted.
class FeelParticleEmitter : public Platform::Engine::Component {
public:
    FeelParticleSettings& Settings() { return _settings; }
    const FeelParticleSettings& Settings() const { return _settings; }

    // Starts the system: its first bursts at time 0 are emitted at once.
    void Play();
    void Stop(bool clear);
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Particles alive since the last clear, capped at maxParticles.
    int ParticleCount() const { return _particleCount; }
    int PlayCount() const { return _playCount; }

    // The longest start lifetime the settings allow.
    float LongestStartLifetime() const { return _settings.startLifetimeMax; }

private:
    FeelParticleSettings _settings;
    bool _playing = false;
    int _particleCount = 0;
    int _playCount = 0;
};

}  // namespace Hobnook::Gameplay::Feel
