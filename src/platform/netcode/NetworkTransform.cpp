/*
 * Moves an object's pose from the peer with authority over it to the others. On a network tick the
 * owner sends to the server, which puts the pose through the gate, applies it and relays it with
 * the owner's tick; for an unowned object the server sends its own. ShouldSend stores the pose it
 * approves, and OnNetworkTick sends that stored pose.
 */
#include "platform/netcode/NetworkTransform.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TickClock.h"

namespace Platform::Netcode {

// A NaN makes an ordered comparison false, so the gate's distance test would not catch one; each
// number is tested instead.
bool NetworkTransform::IsFinitePose(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
           std::isfinite(rotation.w);
}

// Counts a tick on each call and, when it returns true, records the pose as sent. Call it at most
// once a tick, and only where the pose is then sent.
bool NetworkTransform::ShouldSend() {
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Quaternion rotation = GetTransform().Rotation();
    ++_ticksSinceSent;
    const Engine::Vector3 moved = position - _sentPosition;
    const float dot = rotation.x * _sentRotation.x + rotation.y * _sentRotation.y +
                      rotation.z * _sentRotation.z + rotation.w * _sentRotation.w;
    // Measured from the last sent pose, so slow drift adds up: 0.0004 a tick goes out on the third
    // tick, at 0.0012. The absolute value is needed because q and -q are the same rotation.
    const bool changed = moved.SqrMagnitude() > PositionTolerance * PositionTolerance ||
                         1.0f - std::fabs(dot) > RotationTolerance;
    if (!changed && _sentOnce && _ticksSinceSent < KeyframeTicks) {
        return false;
    }
    _sentPosition = position;
    _sentRotation = rotation;
    _ticksSinceSent = 0;
    _sentOnce = true;
    return true;
}

std::uint32_t NetworkTransform::CurrentTick() const {
    const NetworkManager* manager = Manager();
    const TickClock* clock = manager != nullptr ? manager->GetTickClock() : nullptr;
    return clock != nullptr ? clock->Tick() : 0;
}

double NetworkTransform::CurrentTickInterval() const {
    const NetworkManager* manager = Manager();
    const TickClock* clock = manager != nullptr ? manager->GetTickClock() : nullptr;
    return clock != nullptr ? clock->TickInterval() : TickClock().TickInterval();
}

void NetworkTransform::OnStartServer() {
    // A pooled object starts over: the last owner's ticks mean nothing now.
    _gate.Reset(GetTransform().Position(), CurrentTick());
}

// Lets the first pose in whatever its tick: a reused object that last applied tick 900 would
// otherwise drop a new owner's tick 100.
void NetworkTransform::OnStartClient() {
    _appliedTick.reset();
}

void NetworkTransform::OnNetworkTick() {
    if (IsOwner()) {
        if (ShouldSend()) {
            _ownerPose.Send(CurrentTick(), _sentPosition, _sentRotation);
        }
        return;
    }
    // ShouldSend comes last so that its counter and stored pose stay untouched on a peer that does
    // not send. An owned object is skipped because ReceiveOwnerPose relays it.
    if (IsServerInitialized() && !Owner().IsValid() && ShouldSend()) {
        _pose.Send(CurrentTick(), _sentPosition, _sentRotation);
    }
}

void NetworkTransform::ReceiveOwnerPose(std::uint32_t senderTick, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation) {
    if (IsOwner()) {
        // A host's own object: its pose is this peer's own.
        if (IsFinitePose(position, rotation)) {
            _pose.Send(senderTick, position, rotation);
        }
        return;
    }
    const OwnerPoseGate::Pose pose{senderTick, position, IsFinitePose(position, rotation)};
    // Distance is measured from where the server's copy stands now, so a move made on the server
    // becomes the new start.
    switch (_gate.Decide(pose, GetTransform().Position(), CurrentTick(), CurrentTickInterval())) {
        case OwnerPoseGate::Verdict::Taken:
            GetTransform().SetPositionAndRotation(position, rotation);
            _pose.Send(senderTick, position, rotation);
            return;
        case OwnerPoseGate::Verdict::Stale:
            ++_stalePosesDropped;
            return;
        case OwnerPoseGate::Verdict::NonFinite:
        case OwnerPoseGate::Verdict::TooFar:
            ++_refusedOwnerPoses;  // a broken or hostile client; keep the last good pose
            return;
    }
}

void NetworkTransform::ReceivePose(std::uint32_t senderTick, const Engine::Vector3& position,
                                   const Engine::Quaternion& rotation) {
    // The owner is the authority; a host already holds the pose it passed on.
    if (IsOwner() || IsServerInitialized() || !IsFinitePose(position, rotation)) {
        return;
    }
    // The signed difference keeps the order when the counter wraps: tick 2 is newer than
    // 0xFFFFFFFE, by 4. An equal tick is dropped too.
    if (_appliedTick.has_value() && !OwnerPoseGate::IsNewer(senderTick, *_appliedTick)) {
        ++_stalePosesDropped;
        return;
    }
    _appliedTick = senderTick;
    GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace Platform::Netcode
