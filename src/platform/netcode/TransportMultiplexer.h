#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

// Several transports behind one: the server listens on all of them at once,
// the client uses the one chosen by index. Index 0 is the loopback transport
// of solo play; the online transport goes at index 1. Remote connection ids
// are the multiplexer's own (from 1 upward, across all transports); the
// events it raises carry the index of the transport the connection uses.
class TransportMultiplexer : public Transport {
public:
    std::string Name() const override { return "Multiplexer"; }

    // Returns the new transport's index.
    int AddTransport(std::unique_ptr<Transport> transport);
    int TransportCount() const { return static_cast<int>(_transports.size()); }
    // nullptr for an index out of range.
    Transport* GetTransport(int index) const;
    void SetClientTransport(int index);
    int ClientTransportIndex() const { return _clientIndex; }
    // The transport and its own id behind a multiplexed connection id; index -1 when unknown.
    std::pair<int, int> TransportConnection(int connectionId) const;

    void Initialize(NetworkManager* manager, int transportIndex) override;

    LocalConnectionState GetConnectionState(bool server) const override;
    RemoteConnectionState GetRemoteConnectionState(int connectionId) const override;
    std::string GetConnectionAddress(int connectionId) const override;

    void IterateIncoming(bool server) override;
    void IterateOutgoing(bool server) override;
    void SendToServer(Channel channel, std::span<const std::uint8_t> segment) override;
    void SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) override;
    int GetMtu(Channel channel) const override;
    bool IsLocalTransport(int connectionId) const override;

    bool StartConnection(bool server) override;
    bool StopConnection(bool server) override;
    bool StopRemoteConnection(int connectionId, bool immediately) override;
    void Shutdown() override;

private:
    void Subscribe(int index);
    Transport* ClientTransport() const { return GetTransport(_clientIndex); }
    int MultiplexedId(int index, int localId);
    void RaiseAggregateServerState();

    std::vector<std::unique_ptr<Transport>> _transports;
    int _clientIndex = 0;
    std::map<std::pair<int, int>, int> _toMultiplexed;
    std::map<int, std::pair<int, int>> _fromMultiplexed;
    int _lastConnectionId = 0;
    LocalConnectionState _serverState = LocalConnectionState::Stopped;
};

}  // namespace Platform::Netcode
