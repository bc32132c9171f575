#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "net/transports/eos_p2p/CommonPeer.h"
#include "platform/engine/Routine.h"
#include "platform/eos/EosTypes.h"

namespace Platform::Eos {
struct OnPeerConnectionEstablishedInfo;
struct OnRemoteConnectionClosedInfo;
struct OnQueryNATTypeCompleteInfo;
}  // namespace Platform::Eos

namespace Hobnook::Net::Transports {

// A guest's client: logs in when the transport says so, asks the services
// for a connection to the host's product user id and moves packets to and
// from the host. Only the host it dialled is heard: packets of any other
// sender are dropped.
class ClientPeer : public CommonPeer {
public:
    ~ClientPeer() override;

    // Starts the connect routine; the state stays Starting until the
    // services report the connection established.
    void Start();
    bool Stop();
    void ReceivePass();
    void SendToServer(Platform::Netcode::Channel channel, std::span<const std::uint8_t> bytes);

    const std::string& ConnectionType() const { return _connectionType; }
    const std::string& NatType() const { return _natType; }
    // Packets read from senders other than the host.
    std::uint64_t DroppedForeignPackets() const { return _droppedForeignPackets; }

private:
    Platform::Engine::Routine ConnectRoutine();
    void OnPeerConnectionEstablished(const Platform::Eos::OnPeerConnectionEstablishedInfo& info);
    void OnPeerConnectionClosed(const Platform::Eos::OnRemoteConnectionClosedInfo& info);
    void OnQueryNATType(const Platform::Eos::OnQueryNATTypeCompleteInfo& info);
    void RemoveNotifications();

    std::optional<Platform::Eos::SocketId> _socketId;
    Platform::Eos::ProductUserId _localUserId;
    Platform::Eos::ProductUserId _remoteUserId;
    std::string _connectionType;
    std::string _natType;
    std::optional<std::uint64_t> _peerConnectionEstablishedEventHandle;
    std::optional<std::uint64_t> _peerConnectionClosedEventHandle;
    Platform::Engine::RoutineHandle _connectRoutine;
    std::uint64_t _droppedForeignPackets = 0;
};

}  // namespace Hobnook::Net::Transports
