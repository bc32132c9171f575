#pragma once

#include <string_view>

namespace Hobnook::Gameplay::Replay {

// Two rules of playback: which deletes shrink the item away, and the match
// clock between its once-a-second samples.
class ReplayClockPolicy {
public:
    // "trash", "free_expire", "deliver" and "shrink".
    static bool ShouldShrinkOnDelete(std::string_view reason);
    // The last sample's seconds minus the time since it, never below 0; the
    // fallback without a sample.
    static float InterpolateTimer(float lastSampleSeconds, int lastSampleMs, int elapsedMs, bool hasSample,
                                  float fallback);
};

}  // namespace Hobnook::Gameplay::Replay
