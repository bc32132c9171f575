/*
 * Computes a bubble's pose from its elapsed time alone, keeping nothing between calls, so times
 * may be asked for in any order.
 */
#include "gameplay/player/emotes/EmoteMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Hobnook::Gameplay::Emotes {

namespace {

float Lerp(float a, float b, float x) {
    return a + (b - a) * std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

EmoteMotion::Pose EmoteMotion::Envelope(float elapsed, float total) {
    // Written as a negation so that NaN is caught too; the clamp below needs an upper bound that
    // is not under 0.
    if (!(total > 0.0f)) {
        total = 0.001f;
    }
    const float t = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0f, 0.0f, total);
    Pose pose;
    if (t < PopInSeconds) {
        const float p = t / PopInSeconds;
        // The first 60% of the pop-in grows from 0 to 1.18 and the rest settles back to 1.
        pose.scale = p < 0.6f ? Lerp(0.0f, Overshoot, EaseOutQuad(p / 0.6f))
                              : Lerp(Overshoot, 1.0f, EaseInOutQuad((p - 0.6f) / 0.4f));
    }
    // Keeps the fade out of the pop-in: with a total of 0.5 s it starts at 0.22 s, not at 0.15 s.
    const float fadeStart = std::max(total - FadeOutSeconds, PopInSeconds);
    if (t >= fadeStart) {
        const float d = std::clamp((t - fadeStart) / std::max(total - fadeStart, 0.001f), 0.0f, 1.0f);
        pose.alpha = 1.0f - d * d;
        pose.rise = EaseOutQuad(d) * RiseDistance;
        pose.scale *= Lerp(1.0f, 0.85f, d);
    }
    return pose;
}

float EmoteMotion::IdleBob(float elapsed, float amplitude, float hz) {
    return std::sin(elapsed * hz * 2.0f * std::numbers::pi_v<float>) * amplitude;
}

float EmoteMotion::EaseInQuad(float t) {
    return t * t;
}

float EmoteMotion::EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float EmoteMotion::EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
}

}  // namespace Hobnook::Gameplay::Emotes
