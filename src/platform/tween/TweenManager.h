#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform::Engine {
class Runtime;
}

namespace Platform::Tween {

// Plays tweens: each step moves every active top-level tween by the scaled or
// the unscaled frame time, as the tween asks, and drops the ones that ended.
// Tests call Step with the times they want; the game attaches the manager to
// the runtime, which steps it after each frame's updates. Main thread only.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts playing a tween (from the next step). Returns it, for chaining.
    template <typename T>
    std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
        Register(tween);
        return tween;
    }
    // A new empty sequence, already playing.
    SequencePtr NewSequence();

    void Step(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    // Steps with the runtime's frame times after every frame's updates, until Detach.
    void AttachTo(Engine::Runtime& runtime);
    void Detach();

    // Kills every tween whose target is `target`; with complete they jump to
    // their end first. Returns how many were killed.
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    void Register(const TweenPtr& tween);
    void Prune();

    std::vector<TweenPtr> _tweens;
    Engine::Runtime* _runtime = nullptr;
    std::uint64_t _hookId = 0;
};

}  // namespace Platform::Tween
