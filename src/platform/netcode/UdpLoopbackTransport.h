#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

// A transport over UDP datagrams, the one solo games use to reach their own
// host. It binds only to loopback addresses (127.x.x.x): anything else is
// refused at start, so it never listens on a network interface.
//
// Datagram kinds: connect, accept, reject, disconnect, ping, reliable data
// (sequence number, acknowledged, resent until acknowledged, delivered in
// order) and unreliable data. A datagram that is too short, of an unknown
// kind or from an unknown address is ignored. A connection silent for longer
// than the time-out is dropped.
class UdpLoopbackTransport : public Transport {
public:
    using NowFunction = std::function<double()>;

    // now gives seconds for resends and time-outs; tests may pass their own.
    explicit UdpLoopbackTransport(NowFunction now = {});
    ~UdpLoopbackTransport() override;

    std::string Name() const override { return "UdpLoopback"; }

    LocalConnectionState GetConnectionState(bool server) const override;
    RemoteConnectionState GetRemoteConnectionState(int connectionId) const override;
    std::string GetConnectionAddress(int connectionId) const override;

    void IterateIncoming(bool server) override;
    void IterateOutgoing(bool server) override;
    void SendToServer(Channel channel, std::span<const std::uint8_t> segment) override;
    void SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) override;

    bool StartConnection(bool server) override;
    bool StopConnection(bool server) override;
    bool StopRemoteConnection(int connectionId, bool immediately) override;

    // Waits at most timeoutMs for a datagram to arrive on the server or client
    // socket. Tests use it instead of sleeping; false on time-out.
    bool WaitForIncoming(bool server, int timeoutMs) const;
    // Test hook: sees every datagram about to leave; returning false loses it,
    // as a busy network would.
    using SendFilter = std::function<bool(std::span<const std::uint8_t> datagram)>;
    void SetSendFilter(SendFilter filter) { _sendFilter = std::move(filter); }
    // The port the server socket is bound to (useful after binding port 0).
    std::uint16_t BoundServerPort() const { return _boundServerPort; }

    static constexpr double ResendSeconds = 0.1;
    static constexpr double PingSeconds = 1.0;
    static constexpr std::size_t ReceiveWindow = 1024;
    static constexpr int HeaderBytes = 5;

private:
    struct Peer {
        std::uint32_t address = 0;  // IPv4, host order
        std::uint16_t port = 0;     // host order
        std::uint32_t nextSendSequence = 0;
        std::uint32_t nextExpectedSequence = 0;
        struct Unacked {
            std::vector<std::uint8_t> datagram;
            double lastSent = 0.0;
        };
        std::map<std::uint32_t, Unacked> unacked;
        std::map<std::uint32_t, std::vector<std::uint8_t>> outOfOrder;
        std::deque<std::vector<std::uint8_t>> outgoing;  // datagrams queued until IterateOutgoing
        double lastHeard = 0.0;
        double lastSent = 0.0;
    };

    int OpenSocket(const std::string& address, std::uint16_t port, std::uint16_t* boundPort) const;
    void CloseSocket(int& socket) const;
    void Receive(bool server);
    void HandleServerDatagram(const std::uint8_t* data, std::size_t size, std::uint32_t address,
                              std::uint16_t port);
    void HandleClientDatagram(const std::uint8_t* data, std::size_t size, std::uint32_t address,
                              std::uint16_t port);
    // Delivers reliable or unreliable data; returns the payloads to raise, in order.
    std::vector<std::vector<std::uint8_t>> AcceptData(Peer& peer, int socket, const std::uint8_t* data,
                                                      std::size_t size);
    void QueueData(Peer& peer, Channel channel, std::span<const std::uint8_t> segment);
    void Flush(Peer& peer, int socket);
    void SendControl(int socket, const Peer& peer, std::uint8_t kind, std::uint32_t value = 0) const;
    void SendDatagram(int socket, const Peer& peer, const std::vector<std::uint8_t>& datagram) const;
    void DropConnection(int connectionId);
    void SetClientState(LocalConnectionState state);
    void SetServerState(LocalConnectionState state);
    double Now() const;

    NowFunction _now;
    SendFilter _sendFilter;
    int _serverSocket = -1;
    int _clientSocket = -1;
    std::uint16_t _boundServerPort = 0;
    LocalConnectionState _serverState = LocalConnectionState::Stopped;
    LocalConnectionState _clientState = LocalConnectionState::Stopped;
    std::map<int, Peer> _connections;
    int _lastConnectionId = 0;
    Peer _server;  // the client's view of its server
    double _clientStartedAt = 0.0;
};

}  // namespace Platform::Netcode
