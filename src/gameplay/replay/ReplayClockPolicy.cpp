/*
 * Decides by exact, case-sensitive match which delete reasons shrink an item, and estimates the
 * match timer between samples.
 */
#include "gameplay/replay/ReplayClockPolicy.h"

#include <algorithm>

namespace Hobnook::Gameplay::Replay {

bool ReplayClockPolicy::ShouldShrinkOnDelete(std::string_view reason) {
    return reason == "trash" || reason == "free_expire" || reason == "deliver" || reason == "shrink";
}

float ReplayClockPolicy::InterpolateTimer(float lastSampleSeconds, int lastSampleMs, int elapsedMs, bool hasSample,
                                          float fallback) {
    if (!hasSample) {
        return fallback;
    }
    // A position before the sample counts as no time passed: 4800 ms against a sample at 5000 adds
    // nothing.
    const float sinceSample = std::max(0.0f, static_cast<float>(elapsedMs - lastSampleMs) / 1000.0f);
    return std::max(0.0f, lastSampleSeconds - sinceSample);
}

}  // namespace Hobnook::Gameplay::Replay
