/*
 * Keeps keys sorted by time, with no two at the same time, and reads values between them along
 * straight lines. The constructor and both factories go through AddKey, so Evaluate can rely on
 * that order for its binary search.
 */
#include "platform/fx/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Fx {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key.time, key.value);
    }
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value}, {timeEnd, value}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

void AnimationCurve::AddKey(float time, float value) {
    // A NaN time would break the ordering that the search depends on, so such keys are dropped
    // silently.
    if (!std::isfinite(time) || !std::isfinite(value)) {
        return;
    }
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                                     [](const Keyframe& key, float t) { return key.time < t; });
    // Replacing keeps times distinct, so Evaluate does not divide by zero.
    if (at != _keys.end() && at->time == time) {
        at->value = value;
    } else {
        _keys.insert(at, Keyframe{time, value});
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Strictly between the ends there is a key on both sides. With keys (0.15, 1.2) and (1, 0),
    // time 0.575 gives t 0.5 and value 0.6.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& after = *next;
    const Keyframe& before = *(next - 1);
    const float t = (time - before.time) / (after.time - before.time);
    return before.value + (after.value - before.value) * t;
}

}  // namespace Platform::Fx
