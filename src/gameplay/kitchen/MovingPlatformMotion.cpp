/*
 * Computes where a moving platform stands from elapsed time alone and decides what rides on it.
 * Ticks become seconds in ElapsedSecondsFromTicks, ResolveNetworkElapsed keeps those seconds from
 * running back within an epoch, and EvaluatePosition turns them into a point on the path. The one
 * state is the clock passed in by the caller, who must keep it between calls.
 */
#include "gameplay/kitchen/MovingPlatformMotion.h"

#include <algorithm>
#include <cmath>

namespace Hobnook::Gameplay::Kitchen {

MovingPlatformMotion::Vector3 MovingPlatformMotion::EvaluatePosition(const Vector3& from, const Vector3& to,
                                                                     float speed, float delay,
                                                                     double elapsedSeconds) {
    const Vector3 span = to - from;
    const double distance = std::sqrt(static_cast<double>(span.x) * span.x + static_cast<double>(span.y) * span.y +
                                      static_cast<double>(span.z) * span.z);
    // The negated test also catches a NaN speed; both limits guard the divisions below against a
    // zero speed or distance.
    if (!(speed > 0.0f) || distance <= 1e-6) {
        return from;
    }
    const double wait = std::max(static_cast<double>(delay), 0.0);
    const double travel = distance / static_cast<double>(speed);
    const double cycle = 2.0 * (wait + travel);
    // A path of 2 m at 1 m/s with a wait of 1 s has a cycle of 6 s: 604 s folds to 4 s, one second
    // into the return leg, halfway back.
    const double t = elapsedSeconds > 0.0 ? std::fmod(elapsedSeconds, cycle) : 0.0;
    if (t <= travel) {
        return from + span * static_cast<float>(t / travel);
    }
    if (t - travel <= wait) {
        return to;
    }
    if (t - travel - wait <= travel) {
        return to + (from - to) * static_cast<float>((t - travel - wait) / travel);
    }
    return from;
}

double MovingPlatformMotion::ElapsedSecondsFromTicks(std::uint32_t currentTick, std::uint32_t epochTick,
                                                     double tickLength) {
    if (!(tickLength > 0.0) || !std::isfinite(tickLength)) {
        return 0.0;
    }
    // The subtraction wraps before the cast, so tick 5 against epoch 0xFFFFFFFB gives 10, while 99
    // against 100 gives -1.
    const auto difference = static_cast<std::int32_t>(currentTick - epochTick);
    if (difference < 0) {
        return 0.0;
    }
    return static_cast<double>(difference) * tickLength;
}

double MovingPlatformMotion::ResolveNetworkElapsed(std::uint32_t currentTick, std::uint32_t epochTick,
                                                   std::uint32_t epochGeneration, double tickLength, bool epochReady,
                                                   MovingPlatformClockState& state) {
    if (!epochReady) {
        state.Reset();
        return 0.0;
    }
    const double raw = ElapsedSecondsFromTicks(currentTick, epochTick, tickLength);
    // A new generation restarts the clock even at an equal epoch tick; otherwise the larger time
    // wins, so a tick stepping back holds the platform still.
    if (state.initialized && state.epochTick == epochTick && state.epochGeneration == epochGeneration) {
        state.elapsedSeconds = std::max(state.elapsedSeconds, raw);
        return state.elapsedSeconds;
    }
    state.initialized = true;
    state.epochTick = epochTick;
    state.epochGeneration = epochGeneration;
    state.elapsedSeconds = raw;
    return raw;
}

MovingPlatformMotion::Vector3 MovingPlatformMotion::RideDisplacement(const Vector3& previous,
                                                                     const Vector3& current) {
    return current - previous;
}

bool MovingPlatformMotion::ShouldCarryRestingItem(bool isDestroying, bool isAttachAnimating, bool isOnCounter) {
    return isOnCounter && !isDestroying && !isAttachAnimating;
}

bool MovingPlatformMotion::ShouldCarryFreeRider(bool isDestroying, bool isFree) {
    return isFree && !isDestroying;
}

}  // namespace Hobnook::Gameplay::Kitchen
