#pragma once

#include <cstdint>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// One platform's view of the shared match clock: the epoch it follows and
// how far it has come, so that the clock never runs backwards within one
// epoch.
struct MovingPlatformClockState {
    bool initialized = false;
    std::uint32_t epochTick = 0;
    std::uint32_t epochGeneration = 0;
    double elapsedSeconds = 0.0;

    void Reset() { *this = MovingPlatformClockState{}; }
};

// The pure motion rules of moving platforms: the position is a function of
// the time since the match's epoch on the network tick clock, so every peer
// computes the same position without replication.
class MovingPlatformMotion {
public:
    using Vector3 = Platform::Engine::Vector3;

    // Out to the far point, wait, back, wait; the cycle repeats.
    static Vector3 EvaluatePosition(const Vector3& from, const Vector3& to, float speed, float delay,
                                    double elapsedSeconds);
    static double ResolveNetworkElapsed(std::uint32_t currentTick, std::uint32_t epochTick,
                                        std::uint32_t epochGeneration, double tickLength, bool epochReady,
                                        MovingPlatformClockState& state);
    // 0 for a bad tick length or a tick before the epoch (a signed 32-bit difference).
    static double ElapsedSecondsFromTicks(std::uint32_t currentTick, std::uint32_t epochTick, double tickLength);
    static Vector3 RideDisplacement(const Vector3& previous, const Vector3& current);
    static bool ShouldCarryRestingItem(bool isDestroying, bool isAttachAnimating, bool isOnCounter);
    static bool ShouldCarryFreeRider(bool isDestroying, bool isFree);
};

}  // namespace Hobnook::Gameplay::Kitchen
