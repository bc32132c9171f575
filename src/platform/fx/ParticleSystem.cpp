#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystemRenderer.h"

namespace Platform::Fx {

ParticleSystemRenderer* ParticleSystem::Renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::Awake() {
    if (GetComponent<ParticleSystemRenderer>() == nullptr) {
        GetGameObject().AddComponent<ParticleSystemRenderer>();
    }
}

void ParticleSystem::OnEnable() {
    if (_main.playOnAwake && !_playing) {
        Play(false);
    }
}

template <typename Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Self first, then the children's systems, inactive ones included.
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

float ParticleSystem::Pick() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random); }

void ParticleSystem::Restart() {
    _time = 0.0f;
    _rateCarry = 0.0f;
    _delayLeft = std::max(0.0f, _main.startDelay.Evaluate(0.0f, Pick()));
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system._paused) {
            system._paused = false;
            return;
        }
        if (system._playing && system._emitting) {
            return;
        }
        system._playing = true;
        system._emitting = true;
        system.Restart();
        // Bursts at the very start of the cycle come out with the play.
        system.EmitInCycle(-1.0f, 0.0f);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system._playing) {
            system._paused = true;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
        system._emitting = false;
        system._paused = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system._particles.clear();
        }
        if (system._particles.empty()) {
            system._playing = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, _main.maxParticles) - ParticleCount();
    const int added = std::clamp(count, 0, room);
    const float normalizedTime = _main.duration > 0.0f ? _time / _main.duration : 0.0f;
    for (int i = 0; i < added; ++i) {
        const float lifetime = _main.startLifetime.Evaluate(normalizedTime, Pick());
        _particles.push_back({0.0f, lifetime > 0.0f ? lifetime : 0.0f});
    }
}

// Releases the bursts whose time falls in (from, to] of the cycle and the
// rate's particles for that span.
void ParticleSystem::EmitInCycle(float from, float to) {
    if (!_emission.enabled) {
        return;
    }
    for (const EmissionBurst& burst : _emission.bursts) {
        const int cycles = std::max(1, burst.cycleCount);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * std::max(burst.repeatInterval, 0.0001f);
            if (at > from && at <= to && (burst.probability >= 1.0f || Pick() < burst.probability)) {
                Emit(burst.count);
            }
        }
    }
    const float span = to - std::max(from, 0.0f);
    if (span > 0.0f) {
        const float normalizedTime = _main.duration > 0.0f ? to / _main.duration : 0.0f;
        const float rate = std::max(0.0f, _emission.rateOverTime.Evaluate(normalizedTime, Pick()));
        _rateCarry += rate * span;
        const int whole = static_cast<int>(std::floor(_rateCarry));
        _rateCarry -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleSystem::AgeParticles(float seconds) {
    for (Particle& particle : _particles) {
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Simulate(float seconds) {
    if (_paused || !(seconds > 0.0f)) {
        return;
    }
    float left = seconds;
    if (_playing && _emitting && _delayLeft > 0.0f) {
        const float waited = std::min(_delayLeft, left);
        _delayLeft -= waited;
        left -= waited;
    }
    if (_playing && _emitting && left > 0.0f) {
        const float duration = std::max(_main.duration, 0.0001f);
        float remaining = left;
        while (remaining > 0.0f && _emitting) {
            const float step = std::min(remaining, duration - _time);
            EmitInCycle(_time, _time + step);
            _time += step;
            remaining -= step;
            if (_time >= duration) {
                if (_main.loop) {
                    _time = 0.0f;
                    EmitInCycle(-1.0f, 0.0f);
                } else {
                    _time = duration;
                    _emitting = false;
                }
            }
        }
    }
    AgeParticles(seconds);
    if (_playing && !_emitting && _particles.empty()) {
        Finish();
    }
}

void ParticleSystem::Finish() {
    _playing = false;
    switch (_main.stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            Platform::Engine::Object::Destroy(&GetGameObject());
            break;
        case StopAction::Callback:
            SystemStopped.Raise(*this);
            break;
    }
}

void ParticleSystem::Update() {
    const float frame = _main.useUnscaledTime ? Platform::Engine::Time::UnscaledDeltaTime()
                                              : Platform::Engine::Time::DeltaTime();
    Simulate(frame * std::max(0.0f, _main.simulationSpeed));
}

}  // namespace Platform::Fx
