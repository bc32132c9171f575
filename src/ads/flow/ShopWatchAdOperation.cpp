/*
 * Hands out attempt generations and refuses a phase change that carries an old one, until
 * invalidation ends the guard for good.
 */
#include "ads/flow/ShopWatchAdOperation.h"

namespace Hobnook::Config {

std::int32_t ShopWatchAdOperation::Begin() {
    if (_invalidated) {
        return _generation;
    }
    _phase = ShopWatchAdPhase::Preflight;
    return ++_generation;
}

bool ShopWatchAdOperation::IsCurrent(std::int32_t capturedGeneration) const {
    return !_invalidated && capturedGeneration == _generation;
}

bool ShopWatchAdOperation::TryEnter(std::int32_t capturedGeneration, ShopWatchAdPhase phase) {
    // Entering the same phase again is allowed; only a lower one is refused.
    if (!IsCurrent(capturedGeneration) || static_cast<int>(phase) < static_cast<int>(_phase)) {
        return false;
    }
    _phase = phase;
    return true;
}

void ShopWatchAdOperation::Invalidate() {
    if (_invalidated) {
        return;
    }
    // Set before the cancel, so whatever the cancellation triggers already finds its attempt
    // stale.
    _invalidated = true;
    ++_generation;
    _lifetime.Cancel();
}

void ShopWatchAdOperation::Dispose() {
    if (_disposed) {
        return;
    }
    Invalidate();
    _disposed = true;
}

}  // namespace Hobnook::Config
