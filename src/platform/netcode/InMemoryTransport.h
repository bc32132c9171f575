#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

// A transport over an InMemoryNetwork, for tests and for host and clients in
// one process. One instance can be a server, a client, or both (two
// endpoints). Segments larger than the MTU are refused with an error, as a
// real datagram transport would.
class InMemoryTransport : public Transport {
public:
    explicit InMemoryTransport(std::shared_ptr<InMemoryNetwork> network);
    ~InMemoryTransport() override;

    std::string Name() const override { return "InMemory"; }

    LocalConnectionState GetConnectionState(bool server) const override;
    RemoteConnectionState GetRemoteConnectionState(int connectionId) const override;
    std::string GetConnectionAddress(int connectionId) const override;

    void IterateIncoming(bool server) override;
    void IterateOutgoing(bool server) override;
    void SendToServer(Channel channel, std::span<const std::uint8_t> segment) override;
    void SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) override;
    int GetMtu(Channel channel) const override;
    void SetMtu(int mtu) { _mtu = mtu > 0 ? mtu : 1; }

    bool StartConnection(bool server) override;
    bool StopConnection(bool server) override;
    bool StopRemoteConnection(int connectionId, bool immediately) override;

    // The endpoints tests hold or release on the network (0 while stopped).
    int ServerEndpoint() const { return _serverEndpoint; }
    int ClientEndpoint() const { return _clientEndpoint; }
    InMemoryNetwork& Network() const { return *_network; }
    // Called before each send to a client, with its connection id: lets a test fail a send the
    // way a real transport does, by ending the connection from inside it.
    std::function<void(int connectionId)> beforeSendToClient;

private:
    void HandleServerPacket(InMemoryNetwork::Packet& packet);
    void HandleClientPacket(InMemoryNetwork::Packet& packet);
    void SetClientState(LocalConnectionState state);
    void SetServerState(LocalConnectionState state);
    void Post(int fromEndpoint, int toEndpoint, InMemoryNetwork::PacketKind kind, Channel channel,
              std::span<const std::uint8_t> bytes);
    bool FitsMtu(Channel channel, std::size_t size) const;

    std::shared_ptr<InMemoryNetwork> _network;
    int _mtu = DefaultMtu;
    int _serverEndpoint = 0;
    int _clientEndpoint = 0;
    int _serverOfClient = 0;  // the endpoint our client talks to
    std::uint16_t _listeningPort = 0;
    LocalConnectionState _serverState = LocalConnectionState::Stopped;
    LocalConnectionState _clientState = LocalConnectionState::Stopped;
    std::map<int, int> _endpointOfConnection;  // connection id -> client endpoint
    std::map<int, int> _connectionOfEndpoint;
    int _lastConnectionId = 0;
};

}  // namespace Platform::Netcode
