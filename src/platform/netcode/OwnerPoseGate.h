#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Vector3.h"

namespace Platform::Netcode {

// How far an owner may move its object, on the ground plane: MaxSpeed metres
// a second of the server's clock, plus SlackDistance for what the sampling of
// frames into ticks adds. Vertical motion is gravity's and is not limited.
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
// limit allows is refused, and the last good position stays.
//
// The owner's tick is its own word, so the distance it may move is held to
// the server's clock: a credit of ticks grows with the server's ticks, up to
// MaxCreditSeconds, and each taken pose spends the ticks its distance takes
// at MaxSpeed. A pose may move no further than the ticks it claims since the
// last taken pose allow, nor than the credit allows, plus the slack. The
// slack is one allowance, not one a pose: distance beyond what the spent
// ticks cover is owed, and the debt (never more than the slack) is paid back
// from the credit before any other pose may use it. So however many poses
// arrive, the path they draw stays within MaxSpeed over the server's time
// (and the credit) plus one slack: a flood of small poses in one server tick
// gains nothing, while an honest owner's poses that bunch up in the network
// are covered by the credit their gaps saved.
//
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
    // Pays the slack owed from the credit, as far as the credit goes.
    void RepayDebt(double metresPerTick);
    bool NearSafePoint(const Engine::Vector3& position) const;

    std::optional<OwnerMoveLimit> _limit;
    std::optional<Engine::Vector3> _safePoint;
    Engine::Vector3 _lastGood;
    std::optional<std::uint32_t> _lastSenderTick;
    std::uint32_t _creditServerTick = 0;
    double _creditTicks = 0.0;
    // Metres moved beyond what spent ticks covered, owed to the slack.
    double _slackDebt = 0.0;
};

}  // namespace Platform::Netcode
