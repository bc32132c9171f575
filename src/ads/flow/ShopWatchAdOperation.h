#pragma once

#include <cstdint>

#include "platform/async/CancellationSource.h"
#include "platform/async/CancellationToken.h"

namespace Hobnook::Config {

enum class ShopWatchAdPhase : int { Preflight = 0, Presentation = 1, Reconciliation = 2, Complete = 3 };

// A screen's guard over its watch-ad attempts: each attempt takes a generation, a result is
// applied only while its generation is still the current one, phases never go back, and a
// screen that goes away invalidates every attempt and cancels their token. Main thread only.
class ShopWatchAdOperation {
public:
    ShopWatchAdOperation() = default;
    ~ShopWatchAdOperation() { Dispose(); }
    ShopWatchAdOperation(const ShopWatchAdOperation&) = delete;
    ShopWatchAdOperation& operator=(const ShopWatchAdOperation&) = delete;

    // The new attempt's generation; after invalidation nothing changes.
    std::int32_t Begin();
    bool IsCurrent(std::int32_t capturedGeneration) const;
    bool TryEnter(std::int32_t capturedGeneration, ShopWatchAdPhase phase);
    // This attempt made the loading overlay: there was none before and the spawned one is current.
    template <typename T>
    static bool DidCreateLoading(const T* before, const T* spawned, const T* current) {
        return before == nullptr && spawned != nullptr && spawned == current;
    }
    // The owned overlay may go only while it is still the current one.
    template <typename T>
    static bool CanReleaseLoading(const T* owned, const T* current) {
        return owned != nullptr && owned == current;
    }
    void Invalidate();
    void Dispose();

    ShopWatchAdPhase Phase() const { return _phase; }
    std::int32_t Generation() const { return _generation; }
    bool IsInvalidated() const { return _invalidated; }
    Platform::Async::CancellationToken Token() const { return _lifetime.Token(); }

private:
    std::int32_t _generation = 0;
    ShopWatchAdPhase _phase = ShopWatchAdPhase::Preflight;
    bool _invalidated = false;
    bool _disposed = false;
    Platform::Async::CancellationSource _lifetime;
};

}  // namespace Hobnook::Config
