#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/OwnerPoseGate.h"
#include "platform/netcode/ServerRpc.h"

namespace Platform::Netcode {

// Replicates the pose of its object. An owned object is owner-authoritative:
// the owner's client sends its pose to the server, which applies it and
// passes it on to the other clients. An unowned object follows the server.
// Poses go on the unreliable channel when they change, and again every
// KeyframeTicks so that a lost last pose is made good.
//
// Every pose carries the tick of the peer that made it (the owner's, or the
// server's for an unowned object), and a pose not newer than the last one
// applied is dropped: datagrams arrive out of order, and a late one would
// move the object back. The server refuses an owner's pose with a non-finite
// number and, when the transform has an owner move limit, one that moved
// further than the limit allows (see OwnerPoseGate); it then keeps, and
// passes on, nothing but the last good pose.
class NetworkTransform : public NetworkBehaviour {
public:
    static constexpr float PositionTolerance = 0.001f;
    static constexpr float RotationTolerance = 0.0001f;  // on 1 - |dot|
    static constexpr std::uint32_t KeyframeTicks = 30;

    // Server side: how far the owner may move its object per tick (none by
    // default), and a point it may always go back to (its respawn point).
    void SetOwnerMoveLimit(std::optional<OwnerMoveLimit> limit) { _gate.SetLimit(limit); }
    const std::optional<OwnerMoveLimit>& GetOwnerMoveLimit() const { return _gate.Limit(); }
    void SetOwnerSafePoint(std::optional<Engine::Vector3> point) { _gate.SetSafePoint(point); }
    // Owner poses the server refused as too far or not finite, and dropped as late.
    std::uint32_t RefusedOwnerPoses() const { return _refusedOwnerPoses; }
    std::uint32_t StalePosesDropped() const { return _stalePosesDropped; }

    void OnStartServer() override;
    void OnStartClient() override;
    void OnNetworkTick() override;

    static bool IsFinitePose(const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    void ReceiveOwnerPose(std::uint32_t senderTick, const Engine::Vector3& position,
                          const Engine::Quaternion& rotation);
    void ReceivePose(std::uint32_t senderTick, const Engine::Vector3& position,
                     const Engine::Quaternion& rotation);
    // True when the pose moved since it was last sent, or a keyframe is due.
    bool ShouldSend();
    std::uint32_t CurrentTick() const;
    double CurrentTickInterval() const;

    ServerRpc<std::uint32_t, Engine::Vector3, Engine::Quaternion> _ownerPose{
        this, "OwnerPoseServerRpc",
        [this](const std::uint32_t& senderTick, const Engine::Vector3& position,
               const Engine::Quaternion& rotation) { ReceiveOwnerPose(senderTick, position, rotation); },
        Channel::Unreliable};
    ObserversRpc<std::uint32_t, Engine::Vector3, Engine::Quaternion> _pose{
        this, "PoseObserversRpc",
        [this](const std::uint32_t& senderTick, const Engine::Vector3& position,
               const Engine::Quaternion& rotation) { ReceivePose(senderTick, position, rotation); },
        ObserversOption::ExcludeOwner, Channel::Unreliable};

    OwnerPoseGate _gate;
    // The newest tick of a pose this client applied.
    std::optional<std::uint32_t> _appliedTick;
    std::uint32_t _refusedOwnerPoses = 0;
    std::uint32_t _stalePosesDropped = 0;

    Engine::Vector3 _sentPosition;
    Engine::Quaternion _sentRotation;
    std::uint32_t _ticksSinceSent = 0;
    bool _sentOnce = false;
};

}  // namespace Platform::Netcode
