#pragma once

#include "net/transports/reliable_udp/ByteSegment.h"
#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/PacketType.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QuorvelSocket::Diagnostics {
class LatencySimulator;
class Telemetry;
class TimerSendScheduler;
}  // namespace QuorvelSocket::Diagnostics

namespace QuorvelSocket::Connections {
class QuorvelConnection;
}

namespace QuorvelSocket::Core {

class IUtcClock;
class PacketSplitter;
class UdpSocket;

// The send side of one started manager, shared by its receive engines. Every datagram leaves
// through SendRawAsync, which passes it through the latency simulator when that is on. The
// operations return once the socket has taken the datagram(s) (sendto is that hand-over);
// failures are thrown to the caller.
class TransmissionEngine {
public:
    static constexpr std::size_t HandshakeRandomSize = 4;
    // How far the next reliable sequence may run past the oldest unacknowledged one.
    static constexpr int MaximumSequenceSpan = 32767;
    using HandshakePayload = std::array<std::uint8_t, HandshakeRandomSize>;

    // Throws ArgumentNullError ("ipv4Socket") without the first socket.
    TransmissionEngine(std::shared_ptr<UdpSocket> ipv4Socket, std::shared_ptr<UdpSocket> ipv6Socket,
                       const QuorvelConfig& config, Diagnostics::Telemetry& telemetry,
                       const Diagnostics::LatencySimulator& latencySimulator,
                       const IUtcClock& clock);
    ~TransmissionEngine();

    // 4 fresh bytes from the secure random source; throws std::runtime_error when it fails.
    static HandshakePayload NewHandshakePayload();
    // A handshake with 4 fresh secure random bytes; returns them so the caller can know the
    // peer's echo of it.
    HandshakePayload SendHandshakeAsync(const IPEndPoint& target);
    // A handshake with the given bytes (a caller that must know them before the answer can
    // arrive makes them first).
    void SendHandshakeAsync(const IPEndPoint& target, const HandshakePayload& payload);
    // The answer to a peer's handshake carries that handshake's bytes back: a peer that
    // started the exchange can so tell an answer from a new reconnect.
    void SendHandshakeAnswerAsync(const IPEndPoint& target, std::span<const std::uint8_t> echoed);
    void SendAckAsync(const Connections::QuorvelConnection& connection, std::uint16_t sequence);
    // One acknowledgement of a batch: the same datagram SendAckAsync sends.
    struct AckToSend {
        IPEndPoint Target;
        std::uint16_t Sequence = 0;
    };
    // Sends every acknowledgement, in order, in as few system calls as the sockets allow. A
    // failed one is skipped (the peer resends and is acknowledged again); the rest still go.
    void SendAcksAsync(std::span<const AckToSend> acks);
    void SendKeepAliveAsync(const Connections::QuorvelConnection& connection);
    void SendDisconnectAsync(const Connections::QuorvelConnection& connection);
    void SendNatProbeAsync(const IPEndPoint& target);
    void SendNatChallengeAsync(const IPEndPoint& target, std::span<const std::uint8_t> token);

    void SendUnreliableUnsegmentedAsync(const Connections::QuorvelConnection& connection,
                                        std::span<const std::uint8_t> payload);
    // Throws InvalidOperationError "Reliable backpressure limit reached." without taking a
    // sequence. Returns the sequence used.
    std::uint16_t SendReliableUnsegmentedAsync(Connections::QuorvelConnection& connection,
                                               std::span<const std::uint8_t> payload);
    // The splitter's failures reach the caller before a sequence is taken.
    void SendSegmentedAsync(Connections::QuorvelConnection& connection,
                            std::span<const std::uint8_t> payload, bool isReliable,
                            PacketSplitter& splitter);

    void SendRawAsync(std::span<const std::uint8_t> datagram, const IPEndPoint& target);
    void SendDirectAsync(std::span<const std::uint8_t> datagram, const IPEndPoint& target);
    // SendRawAsync of the first `length` bytes, then the buffer back to the pool whatever
    // happened.
    void SendAndPoolBufferAsync(std::vector<std::uint8_t>&& buffer, int length,
                                const IPEndPoint& target);

private:
    // An unreliable datagram up to this size is built on the stack.
    static constexpr std::size_t SmallDatagramBytes = 2048;

    void CheckBackpressure(Connections::QuorvelConnection& connection) const;
    void SendControl(PacketType type, const IPEndPoint& target);

    std::shared_ptr<UdpSocket> _ipv4Socket;
    std::shared_ptr<UdpSocket> _ipv6Socket;
    const QuorvelConfig& _config;
    Diagnostics::Telemetry& _telemetry;
    const Diagnostics::LatencySimulator& _latencySimulator;
    const IUtcClock& _clock;
    const bool _isLatencySimulatorEnabled;
    // Last, so that it stops (dropping late sends) before anything it calls goes.
    std::unique_ptr<Diagnostics::TimerSendScheduler> _scheduler;
};

}  // namespace QuorvelSocket::Core
