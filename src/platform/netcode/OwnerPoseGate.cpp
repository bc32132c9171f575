#include "platform/netcode/OwnerPoseGate.h"

#include <algorithm>
#include <cmath>

namespace Platform::Netcode {

void OwnerPoseGate::Reset(const Engine::Vector3& position, std::uint32_t serverTick) {
    _lastGood = position;
    _lastSenderTick.reset();
    _creditServerTick = serverTick;
    _creditTicks = 0.0;
    _slackDebt = 0.0;
}

bool OwnerPoseGate::IsNewer(std::uint32_t tick, std::uint32_t than) {
    return static_cast<std::int32_t>(tick - than) > 0;
}

float OwnerPoseGate::GroundDistance(const Engine::Vector3& from, const Engine::Vector3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

void OwnerPoseGate::GrowCredit(std::uint32_t serverTick, double tickInterval) {
    // A server tick before the last one (a reset clock) adds nothing.
    if (IsNewer(serverTick, _creditServerTick)) {
        _creditTicks += static_cast<double>(serverTick - _creditServerTick);
    }
    _creditServerTick = serverTick;
    const double cap = tickInterval > 0.0 ? MaxCreditSeconds / tickInterval : 0.0;
    _creditTicks = std::min(_creditTicks, cap);
}

void OwnerPoseGate::RepayDebt(double metresPerTick) {
    if (_slackDebt <= 0.0 || metresPerTick <= 0.0) {
        return;
    }
    const double paidTicks = std::min(_creditTicks, _slackDebt / metresPerTick);
    _creditTicks -= paidTicks;
    _slackDebt = std::max(0.0, _slackDebt - paidTicks * metresPerTick);
}

bool OwnerPoseGate::NearSafePoint(const Engine::Vector3& position) const {
    return _safePoint.has_value() && _limit.has_value() &&
           GroundDistance(*_safePoint, position) <= _limit->SlackDistance;
}

OwnerPoseGate::Verdict OwnerPoseGate::Decide(const Pose& pose, const Engine::Vector3& lastGood,
                                             std::uint32_t serverTick, double tickInterval) {
    if (!pose.finite) {
        return Verdict::NonFinite;
    }
    if (_lastSenderTick.has_value() && !IsNewer(pose.senderTick, *_lastSenderTick)) {
        return Verdict::Stale;
    }
    GrowCredit(serverTick, tickInterval);
    _lastGood = lastGood;

    // The ticks this pose may move over: those it claims since the last
    // taken pose (all of the credit for the first), no more than the credit.
    double claimed = _creditTicks;
    if (_lastSenderTick.has_value()) {
        claimed = std::min(claimed, static_cast<double>(pose.senderTick - *_lastSenderTick));
    }
    if (_limit.has_value()) {
        const double metresPerTick = std::max(0.0, static_cast<double>(_limit->MaxSpeed) * tickInterval);
        RepayDebt(metresPerTick);
        claimed = std::min(claimed, _creditTicks);
        const double distance = GroundDistance(_lastGood, pose.position);
        const double covered = metresPerTick * claimed;
        const bool toSafePoint = NearSafePoint(pose.position);
        if (!toSafePoint) {
            const double slackLeft = std::max(0.0, static_cast<double>(_limit->SlackDistance) - _slackDebt);
            if (distance > covered + slackLeft) {
                return Verdict::TooFar;
            }
        }
        const double spent = metresPerTick > 0.0 ? std::min(claimed, distance / metresPerTick) : 0.0;
        _creditTicks = std::max(0.0, _creditTicks - spent);
        if (!toSafePoint) {
            // Going back to the respawn point is not movement that uses the slack.
            _slackDebt = std::min(static_cast<double>(_limit->SlackDistance),
                                  _slackDebt + std::max(0.0, distance - metresPerTick * spent));
        }
    } else {
        // No distance to hold it to: the claimed ticks are spent, so a limit
        // set later starts from what is left of the credit.
        _creditTicks -= claimed;
    }
    _lastSenderTick = pose.senderTick;
    _lastGood = pose.position;
    return Verdict::Taken;
}

}  // namespace Platform::Netcode
