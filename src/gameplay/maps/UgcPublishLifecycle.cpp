/*
 * Guards one publish attempt at a time with a generation counter, three flags and a stage. Begin
 * opens an attempt, TryEnter and TryMarkSucceeded work only while it runs unsucceeded, and
 * TryFinish or TryAbandon then claims its completion.
 */
#include "gameplay/maps/UgcPublishLifecycle.h"

namespace Hobnook::Gameplay::Maps {

std::int32_t UgcPublishLifecycle::Begin() {
    ++_generation;
    _inProgress = true;
    _succeeded = false;
    _completionClaimed = false;
    _stage = Stage::Idle;
    return _generation;
}

bool UgcPublishLifecycle::IsActive(std::int32_t generation) const {
    return IsCurrentWorking(generation);
}

bool UgcPublishLifecycle::IsCurrentWorking(std::int32_t generation) const {
    return generation == _generation && _inProgress && !_succeeded;
}

bool UgcPublishLifecycle::TryEnter(std::int32_t generation, Stage stage) {
    if (!IsCurrentWorking(generation) || stage == Stage::Idle || stage == Stage::Finished ||
        stage == Stage::Abandoned) {
        return false;
    }
    _stage = stage;
    return true;
}

bool UgcPublishLifecycle::TryMarkSucceeded(std::int32_t generation) {
    if (!IsCurrentWorking(generation)) {
        return false;
    }
    _succeeded = true;
    return true;
}

bool UgcPublishLifecycle::TryFinish(std::int32_t generation, bool* succeeded) {
    if (succeeded != nullptr) {
        *succeeded = false;
    }
    // Success is not asked for here, so an attempt that never succeeded can still finish and
    // reports false.
    if (generation != _generation || !_inProgress || _completionClaimed) {
        return false;
    }
    _completionClaimed = true;
    _inProgress = false;
    if (succeeded != nullptr) {
        *succeeded = _succeeded;
    }
    _stage = Stage::Finished;
    return true;
}

bool UgcPublishLifecycle::TryAbandon() {
    if (_succeeded || _completionClaimed) {
        return false;
    }
    _completionClaimed = true;
    _inProgress = false;
    _succeeded = false;
    // Moving the counter on makes late calls stale: an attempt that got 1 from Begin leaves the
    // counter at 2.
    ++_generation;
    _stage = Stage::Abandoned;
    return true;
}

}  // namespace Hobnook::Gameplay::Maps
