/*
 * Holds the playing tweens in one list and moves them by the frame's delta times. Stepping and
 * killing can run callbacks, so they walk a copy of the list and prune the real one afterwards.
 * Time comes from direct Step calls or from the frame hook that AttachTo adds and Detach removes.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Tween {

TweenManager::~TweenManager() {
    // The hook captures this, so it must be gone before the manager is.
    Detach();
}

SequencePtr TweenManager::NewSequence() {
    return Play(Sequence::Create());
}

void TweenManager::Register(const TweenPtr& tween) {
    if (tween == nullptr || tween->IsNested() || !tween->IsActive()) {
        return;
    }
    // Playing the same tween twice must not list it twice, or it would advance by two deltas per
    // step.
    if (std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) {
        _tweens.push_back(tween);
    }
}

void TweenManager::Step(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    // A callback may start or kill tweens: walk a copy.
    const std::vector<TweenPtr> snapshot = _tweens;
    for (const TweenPtr& tween : snapshot) {
        // Checked again for each tween, since the callback of an earlier one may have ended it
        // during this same walk.
        if (tween->IsNested() || !tween->IsActive()) {
            continue;
        }
        const float delta =
            tween->GetTimeBase() == TimeBase::Unscaled ? unscaledDeltaSeconds : scaledDeltaSeconds;
        try {
            tween->Advance(delta);
        } catch (const std::exception& error) {
            // A setter that throws would throw again every frame: stop the tween.
            Engine::Log::Error(std::string("tween step failed, tween killed: ") + error.what());
            tween->Kill();
        } catch (...) {
            Engine::Log::Error("tween step failed with an unknown exception, tween killed");
            tween->Kill();
        }
    }
    Prune();
}

void TweenManager::AttachTo(Engine::Runtime& runtime) {
    // Only one hook id is stored, so an earlier hook has to go before the new id overwrites it.
    Detach();
    _runtime = &runtime;
    _hookId = runtime.AddFrameHook(Engine::FramePhase::AfterUpdate, "tweens",
                                   [this] { Step(_runtime->DeltaTime(), _runtime->UnscaledDeltaTime()); });
}

void TweenManager::Detach() {
    if (_runtime != nullptr) {
        _runtime->RemoveFrameHook(_hookId);
        _runtime = nullptr;
        _hookId = 0;
    }
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Tweens without SetTarget have a null target, so a null argument would otherwise match them
    // all.
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    const std::vector<TweenPtr> snapshot = _tweens;
    for (const TweenPtr& tween : snapshot) {
        if (tween->IsActive() && !tween->IsNested() && tween->Target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    Prune();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    // Tweens that a kill callback starts are not in the copy and stay playing.
    const std::vector<TweenPtr> snapshot = _tweens;
    for (const TweenPtr& tween : snapshot) {
        if (!tween->IsNested()) {
            tween->Kill(complete);
        }
    }
    Prune();
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const TweenPtr& tween) {
        return tween->IsActive() && !tween->IsNested() && tween->Target() == target;
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& tween) {
        return tween->IsActive() && !tween->IsNested();
    }));
}

void TweenManager::Prune() {
    std::erase_if(_tweens, [](const TweenPtr& tween) { return tween->IsNested() || !tween->IsActive(); });
}

}  // namespace Platform::Tween
