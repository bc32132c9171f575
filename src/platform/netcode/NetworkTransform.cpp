#include "platform/netcode/NetworkTransform.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace Platform::Netcode {

bool NetworkTransform::IsFinitePose(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
           std::isfinite(rotation.w);
}

bool NetworkTransform::ShouldSend() {
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Quaternion rotation = GetTransform().Rotation();
    ++_ticksSinceSent;
    const Engine::Vector3 moved = position - _sentPosition;
    const float dot = rotation.x * _sentRotation.x + rotation.y * _sentRotation.y +
                      rotation.z * _sentRotation.z + rotation.w * _sentRotation.w;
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

void NetworkTransform::OnNetworkTick() {
    if (IsOwner()) {
        if (ShouldSend()) {
            _ownerPose.Send(_sentPosition, _sentRotation);
        }
        return;
    }
    if (IsServerInitialized() && !Owner().IsValid() && ShouldSend()) {
        _pose.Send(_sentPosition, _sentRotation);
    }
}

void NetworkTransform::ReceiveOwnerPose(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    if (!IsFinitePose(position, rotation)) {
        return;  // a broken or hostile client; keep the last good pose
    }
    if (!IsOwner()) {
        GetTransform().SetPositionAndRotation(position, rotation);
    }
    _pose.Send(position, rotation);
}

void NetworkTransform::ReceivePose(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    // The owner is the authority; a host already holds the pose it passed on.
    if (IsOwner() || IsServerInitialized() || !IsFinitePose(position, rotation)) {
        return;
    }
    GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace Platform::Netcode
