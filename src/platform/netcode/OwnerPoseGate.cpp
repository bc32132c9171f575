#include "platform/netcode/OwnerPoseGate.h"

#include <algorithm>
#include <cmath>

namespace Platform::Netcode {

void OwnerPoseGate::Reset(const Engine::Vector3& position, std::uint32_t serverTick) {
    _lastGood = position;
    _lastSenderTick.reset();
    _creditServerTick = serverTick;
    _creditTicks = 0.0;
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
    if (_limit.has_value() && !NearSafePoint(pose.position)) {
        const double allowed = _limit->MaxSpeed * claimed * tickInterval + _limit->SlackDistance;
        if (GroundDistance(_lastGood, pose.position) > allowed) {
            return Verdict::TooFar;
        }
    }
    _creditTicks -= claimed;
    _lastSenderTick = pose.senderTick;
    _lastGood = pose.position;
    return Verdict::Taken;
}

}  // namespace Platform::Netcode
