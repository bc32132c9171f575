#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Vector3.h"

namespace Platform::Netcode {

// How far an owner may move its object between two poses, on the ground
// plane: MaxSpeed metres a second of the owner's own clock, plus
// SlackDistance once per pose for what the sampling of frames into ticks adds.
// Vertical motion is gravity's and is not limited.
struct OwnerMoveLimit {
    float MaxSpeed = 0.0f;
    float SlackDistance = 0.0f;
};

// The server's decision on each pose an owner sends for its object, kept
// apart from the transform so that it takes plain numbers.
//
// Poses carry the owner's tick. One that is not newer than the last one
// taken came late or twice and is dropped: applied, it would move the object
// back. With a limit set, a pose further from the last good position than the
// limit allows over the ticks between the two is refused, and the last good
// position stays. The owner's tick is its own word, so the ticks it may claim
// are also held to the server's: each taken pose spends the ticks it claims
// from a credit that grows with the server's ticks, up to MaxCreditSeconds.
// An owner that claims time that has not passed gains no distance by it, and
// a late burst of poses still spends the time that passed while it was late.
// A refused pose spends nothing, so an honest owner that was refused (after a
// stall of its frames, say) is taken again once its credit has caught up.
class OwnerPoseGate {
public:
    enum class Verdict : int { Taken, Stale, NonFinite, TooFar };

    static constexpr double MaxCreditSeconds = 2.0;

    struct Pose {
        std::uint32_t senderTick = 0;
        Engine::Vector3 position;
        bool finite = true;
    };

    // Starts over from a known position at a server tick (spawn, a new owner).
    void Reset(const Engine::Vector3& position, std::uint32_t serverTick);
    void SetLimit(std::optional<OwnerMoveLimit> limit) { _limit = limit; }
    const std::optional<OwnerMoveLimit>& Limit() const { return _limit; }
    // A place the owner may always come back to (where it respawns), within
    // the limit's slack, whatever the distance.
    void SetSafePoint(std::optional<Engine::Vector3> point) { _safePoint = point; }

    // Decides one pose; a Taken pose becomes the last good one. lastGood is
    // the object's position on the server, which server code may also move.
    Verdict Decide(const Pose& pose, const Engine::Vector3& lastGood, std::uint32_t serverTick,
                   double tickInterval);

    const Engine::Vector3& LastGoodPosition() const { return _lastGood; }
    std::optional<std::uint32_t> LastSenderTick() const { return _lastSenderTick; }

    // Whether a tick comes after another (wrapping, as ticks count on for ever).
    static bool IsNewer(std::uint32_t tick, std::uint32_t than);
    static float GroundDistance(const Engine::Vector3& from, const Engine::Vector3& to);

private:
    void GrowCredit(std::uint32_t serverTick, double tickInterval);
    bool NearSafePoint(const Engine::Vector3& position) const;

    std::optional<OwnerMoveLimit> _limit;
    std::optional<Engine::Vector3> _safePoint;
    Engine::Vector3 _lastGood;
    std::optional<std::uint32_t> _lastSenderTick;
    std::uint32_t _creditServerTick = 0;
    double _creditTicks = 0.0;
};

}  // namespace Platform::Netcode
