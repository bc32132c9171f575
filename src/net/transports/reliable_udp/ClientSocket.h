#pragma once

#include "net/transports/reliable_udp/CommonSocket.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace QuorvelSocket::Connections {
class QuorvelConnection;
}
namespace QuorvelSocket::Core {
class QuorvelManager;
}

namespace QuorvelSocket::Transport {

// The client side: one library manager on an ephemeral port with one connection to the server.
// A close or failure reported by the library only queues a stop request; the incoming pass on
// the main thread carries it out, so no field is cleared from a library thread.
class ClientSocket : public CommonSocket {
public:
    ~ClientSocket() override;

    void StartConnection(Quorvel* transport, const std::string& address, std::uint16_t port,
                         const Core::QuorvelConfig& config);
    bool StopConnection();

    void IterateIncoming();
    void IterateOutgoing();
    void Send(std::uint8_t channelId, std::span<const std::uint8_t> segment);

    std::uint16_t ServerPort() const { return _serverPort; }
    std::optional<Core::IPEndPoint> ResolvedServerEndPoint() const { return _resolvedServerEndPoint; }

    // The first address of a literal or a name lookup (blocking); empty when none.
    static std::optional<Core::IPAddress> Resolve(const std::string& address);

private:
    void StartSocket();
    void StopSocket();
    void ResetQueues();
    HeldReliableSends::Result TrySend(std::span<const std::uint8_t> bytes, std::uint8_t channel);

    std::string _serverAddress;
    std::uint16_t _serverPort = 0;
    std::shared_ptr<Connections::QuorvelConnection> _serverConnection;
    std::optional<Core::IPEndPoint> _resolvedServerEndPoint;
    // Generations of managers whose connection closed or failed, to stop at the next pass.
    ConcurrentQueue<int> _stopRequests;
};

}  // namespace QuorvelSocket::Transport
