#pragma once

#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"

namespace Platform::Netcode {

// Replicates the pose of its object. An owned object is owner-authoritative:
// the owner's client sends its pose to the server, which applies it and
// passes it on to the other clients. An unowned object follows the server.
// Poses go on the unreliable channel when they change, and again every
// KeyframeTicks so that a lost last pose is made good. A pose with a
// non-finite number is refused by the server.
class NetworkTransform : public NetworkBehaviour {
public:
    static constexpr float PositionTolerance = 0.001f;
    static constexpr float RotationTolerance = 0.0001f;  // on 1 - |dot|
    static constexpr std::uint32_t KeyframeTicks = 30;

    void OnNetworkTick() override;

    static bool IsFinitePose(const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    void ReceiveOwnerPose(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void ReceivePose(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // True when the pose moved since it was last sent, or a keyframe is due.
    bool ShouldSend();

    ServerRpc<Engine::Vector3, Engine::Quaternion> _ownerPose{
        this, "OwnerPoseServerRpc",
        [this](const Engine::Vector3& position, const Engine::Quaternion& rotation) {
            ReceiveOwnerPose(position, rotation);
        },
        Channel::Unreliable};
    ObserversRpc<Engine::Vector3, Engine::Quaternion> _pose{
        this, "PoseObserversRpc",
        [this](const Engine::Vector3& position, const Engine::Quaternion& rotation) {
            ReceivePose(position, rotation);
        },
        ObserversOption::ExcludeOwner, Channel::Unreliable};

    Engine::Vector3 _sentPosition;
    Engine::Quaternion _sentRotation;
    std::uint32_t _ticksSinceSent = 0;
    bool _sentOnce = false;
};

}  // namespace Platform::Netcode
