/*
 * Declares the server socket and the state its two sides share. The owner calls StartConnection,
 * then IterateIncoming and IterateOutgoing repeatedly, since queued events and messages move just
 * during those calls. Library callbacks meet the owner's calls in the id maps, behind one lock,
 * and in the queues.
 */
#pragma once

#include "net/transports/reliable_udp/CommonSocket.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"
#include "net/transports/reliable_udp/RemoteConnectionEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace QuorvelSocket::Connections {
class QuorvelConnection;
}
namespace QuorvelSocket::Core {
class QuorvelManager;
}

namespace QuorvelSocket::Transport {

// The server side: one library manager bound to the configured port serving many peers. Peers
// get ids from 0 in the order the library reports them connected, not reused until the next
// start.
class ServerSocket : public CommonSocket {
public:
    ~ServerSocket() override;

    // Main thread. Stops a running socket first; starting is raised during the call.
    void StartConnection(Quorvel* transport, std::uint16_t port, int maximumClients,
                         const std::string& ipv4BindAddress, const std::string& ipv6BindAddress,
                         const Core::QuorvelConfig& config);
    bool StopConnection();
    bool StopConnection(int connectionId);

    void IterateIncoming();
    void IterateOutgoing();
    // Queues the message for the next IterateOutgoing; it is discarded if the socket is not
    // started by then.
    void Send(std::uint8_t channelId, std::span<const std::uint8_t> segment, int connectionId);

    Platform::Netcode::RemoteConnectionState GetConnectionState(int connectionId) const;
    using CommonSocket::GetConnectionState;
    std::string GetConnectionAddress(int connectionId) const;

    std::uint16_t Port() const { return _port; }
    int MaximumClients() const { return _maximumClients; }
    // Does not reach a running manager, whose limit was copied into its configuration at the
    // start.
    void SetMaximumClients(int value) { _maximumClients = value; }

private:
    using ConnectionPointer = std::shared_ptr<Connections::QuorvelConnection>;

    void StartSocket();
    void StopSocket();
    void ResetQueues();
    std::optional<int> IdOf(const Connections::QuorvelConnection* connection) const;
    ConnectionPointer ConnectionOf(int connectionId) const;

    void Manager_ConnectionEstablished(int generation, const ConnectionPointer& connection);
    void Manager_ConnectionClosed(int generation, const ConnectionPointer& connection);
    void Manager_PacketReceived(int generation, const ConnectionPointer& connection,
                                std::span<const std::uint8_t> payload, bool isReliable);
    void Manager_UnhandledException(std::exception_ptr error);
    HeldReliableSends::Result TrySend(const ConnectionPointer& connection, int connectionId,
                                      std::span<const std::uint8_t> bytes, std::uint8_t channel);
    void HoldOrDisconnect(int connectionId, const ConnectionPointer& connection,
                          std::span<const std::uint8_t> bytes, std::uint8_t channel);

    std::uint16_t _port = 0;
    std::string _ipv4BindAddress;
    std::string _ipv6BindAddress;
    int _maximumClients = 0;
    // Guards both maps, which change together. It is not recursive, so IdOf and ConnectionOf must
    // not be called with it held.
    mutable std::mutex _mapLock;
    // Keyed by address without owning. The matching entry in _idToConnection keeps the connection
    // alive, so its address cannot be reused by another while it is listed here.
    std::map<const Connections::QuorvelConnection*, int> _connectionToId;
    std::map<int, ConnectionPointer> _idToConnection;
    // Next id to hand out; the atomic increment gives two peers connecting at the same moment
    // different ids.
    std::atomic<int> _nextConnectionId{0};
    ConcurrentQueue<RemoteConnectionEvent> _remoteConnectionEvents;
};

}  // namespace QuorvelSocket::Transport
