#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/fx/ParticleModules.h"

namespace Platform::Fx {

class ParticleSystemRenderer;

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

// A particle emitter configured from code. Headless it keeps its modules as
// set and simulates particle counts only: each particle has an age and a
// lifetime drawn from the start lifetime; bursts and the rate over time add
// particles while the system emits, never beyond max particles. Update steps
// it by the frame's time (unscaled when the main module says so) times the
// simulation speed. A system that stops emitting keeps playing until its last
// particle dies, then runs its stop action.
class ParticleSystem : public Platform::Engine::Component {
public:
    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    ShapeModule& Shape() { return _shape; }
    VelocityOverLifetimeModule& VelocityOverLifetime() { return _velocity; }
    LimitVelocityOverLifetimeModule& LimitVelocityOverLifetime() { return _limitVelocity; }
    NoiseModule& Noise() { return _noise; }
    RotationOverLifetimeModule& RotationOverLifetime() { return _rotation; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _color; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _color; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _size; }

    // The renderer on the same object, added with the system.
    ParticleSystemRenderer* Renderer() const;

    // Starts (or resumes a paused) system; a playing one goes on as it is.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every living particle.
    void Clear(bool withChildren = true);
    // Adds particles at once, playing or not, up to max particles.
    void Emit(int count);
    // Steps the simulation by seconds (what Update does with the frame time).
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing && !_paused && _particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return _time; }
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    // Raised when a system with the callback stop action has finished.
    Platform::Engine::EngineEvent<ParticleSystem&> SystemStopped;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    template <typename Action>
    void ForSelfAndChildren(bool withChildren, Action action);
    void Restart();
    void EmitInCycle(float from, float to);
    void AgeParticles(float seconds);
    void Finish();
    float Pick();

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    VelocityOverLifetimeModule _velocity;
    LimitVelocityOverLifetimeModule _limitVelocity;
    NoiseModule _noise;
    RotationOverLifetimeModule _rotation;
    ColorOverLifetimeModule _color;
    SizeOverLifetimeModule _size;

    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _rateCarry = 0.0f;
    std::vector<Particle> _particles;
    std::mt19937 _random{12345u};
};

}  // namespace Platform::Fx
