/*
 * Builds and sends the outgoing datagrams of a reliable UDP transport: control packets,
 * handshakes, acknowledgements, and unreliable or reliable messages. Each sender writes its packet
 * into a stack array or a pooled buffer, then passes it to the IPv4 or IPv6 socket, either
 * directly or through the latency simulator. Acknowledgement batches go to the sockets in bulk
 * when the simulator is off. A reliable message first passes a backpressure check, takes a
 * sequence and is recorded as pending on its connection, and only then is sent. Pooled memory goes
 * back after the send, or moves into the pending record of a reliable message.
 */
#include "net/transports/reliable_udp/TransmissionEngine.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/LatencySimulator.h"
#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/PacketSplitter.h"
#include "net/transports/reliable_udp/PooledShared.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/SequenceMath.h"
#include "net/transports/reliable_udp/Telemetry.h"
#include "net/transports/reliable_udp/TimerSendScheduler.h"
#include "net/transports/reliable_udp/UdpSocket.h"
#include "net/transports/reliable_udp/UtcClock.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"
#include "platform/crypto/SecureRandom.h"

#include <stdexcept>

namespace QuorvelSocket::Core {
namespace {

using BytePool = Plumwise::Performance::ArrayPool<std::uint8_t>;

// Gives a rented buffer back when the send leaves scope, thrown or not.
class PooledBuffer {
public:
    explicit PooledBuffer(std::size_t length) : _array(BytePool::Shared().Rent(length)) {}
    // Takes over a buffer that is already rented. From here on the destructor returns it, so the
    // caller must not return it too.
    explicit PooledBuffer(std::vector<std::uint8_t>&& array) : _array(std::move(array)) {}
    ~PooledBuffer() { BytePool::Shared().Return(std::move(_array)); }
    PooledBuffer(const PooledBuffer&) = delete;
    PooledBuffer& operator=(const PooledBuffer&) = delete;
    // Covers the whole vector, not just the bytes written, so a sender has to cut it to the packet
    // length first.
    std::span<std::uint8_t> Span() { return _array; }
    std::uint8_t* Data() { return _array.data(); }

private:
    std::vector<std::uint8_t> _array;
};

}  // namespace

// The config, telemetry, simulator and clock are kept as references and must outlive the engine.
// The IPv6 socket may be null, in which case IPv6 targets go to the IPv4 socket. The simulator's
// state is read once here, so switching it later does not change how this engine sends.
TransmissionEngine::TransmissionEngine(std::shared_ptr<UdpSocket> ipv4Socket,
                                       std::shared_ptr<UdpSocket> ipv6Socket,
                                       const QuorvelConfig& config,
                                       Diagnostics::Telemetry& telemetry,
                                       const Diagnostics::LatencySimulator& latencySimulator,
                                       const IUtcClock& clock)
    : _ipv4Socket(std::move(ipv4Socket)),
      _ipv6Socket(std::move(ipv6Socket)),
      _config(config),
      _telemetry(telemetry),
      _latencySimulator(latencySimulator),
      _clock(clock),
      _isLatencySimulatorEnabled(latencySimulator.IsEnabled()) {
    // Tests the member, because the parameter was moved from in the initialiser list.
    if (!_ipv4Socket) {
        throw ArgumentNullError("ipv4Socket");
    }
    // SendRawAsync dereferences the scheduler whenever the flag is set, so the two must stay in
    // step.
    if (_isLatencySimulatorEnabled) {
        _scheduler = std::make_unique<Diagnostics::TimerSendScheduler>();
    }
}

// Defined here because the header only forward-declares TimerSendScheduler, and unique_ptr needs
// the complete type to delete it.
TransmissionEngine::~TransmissionEngine() = default;

// Sends a packet that is nothing but its type byte. Keep-alives, disconnects and NAT probes all
// take this path.
void TransmissionEngine::SendControl(PacketType type, const IPEndPoint& target) {
    std::vector<std::uint8_t> buffer = BytePool::Shared().Rent(1);
    buffer[0] = static_cast<std::uint8_t>(type);
    SendAndPoolBufferAsync(std::move(buffer), 1, target);
}

TransmissionEngine::HandshakePayload TransmissionEngine::NewHandshakePayload() {
    HandshakePayload random{};
    // A failed fill throws instead of sending the zeroed array, which would be the same
    // predictable bytes every time.
    if (!Platform::Crypto::SecureRandom::Fill(random)) {
        throw std::runtime_error("The secure random source failed to give handshake bytes.");
    }
    return random;
}

// The bytes are returned only after the send, so an answer can arrive before the caller knows
// them. A caller that cannot accept this makes the payload first and uses the other overload.
TransmissionEngine::HandshakePayload TransmissionEngine::SendHandshakeAsync(const IPEndPoint& target) {
    const HandshakePayload random = NewHandshakePayload();
    SendHandshakeAnswerAsync(target, random);
    return random;
}

void TransmissionEngine::SendHandshakeAsync(const IPEndPoint& target, const HandshakePayload& payload) {
    SendHandshakeAnswerAsync(target, payload);
}

// Opening handshakes and answers share this layout: the type byte followed by the payload. With a
// 4-byte payload the datagram is 5 bytes long.
void TransmissionEngine::SendHandshakeAnswerAsync(const IPEndPoint& target,
                                                  std::span<const std::uint8_t> echoed) {
    std::vector<std::uint8_t> buffer = BytePool::Shared().Rent(echoed.size() + 1);
    buffer[0] = static_cast<std::uint8_t>(PacketType::Handshake);
    std::copy(echoed.begin(), echoed.end(), buffer.begin() + 1);
    SendAndPoolBufferAsync(std::move(buffer), static_cast<int>(echoed.size() + 1), target);
}

void TransmissionEngine::SendAckAsync(const Connections::QuorvelConnection& connection,
                                      std::uint16_t sequence) {
    // An acknowledgement takes 3 bytes, the type and a 16-bit sequence; the remaining header
    // arguments are passed as zero.
    std::vector<std::uint8_t> buffer = BytePool::Shared().Rent(3);
    const int length = PacketHeader::Write(buffer, PacketType::Ack, sequence, 0, 0, 0);
    SendAndPoolBufferAsync(std::move(buffer), length, connection.RemoteEndPoint());
}

void TransmissionEngine::SendAcksAsync(std::span<const AckToSend> acks) {
    if (_isLatencySimulatorEnabled) {
        // Each datagram takes its own delay.
        for (const AckToSend& ack : acks) {
            // Caught per acknowledgement, so a failed send does not keep the later ones from going
            // out.
            try {
                std::array<std::uint8_t, 3> datagram{};
                PacketHeader::Write(datagram, PacketType::Ack, ack.Sequence, 0, 0, 0);
                SendRawAsync(datagram, ack.Target);
            } catch (...) {
            }
        }
        return;
    }
    constexpr std::size_t AckSize = 3;
    // One block holds all the datagrams, 3 bytes each, so the third starts at offset 6. It is
    // sized up front and must not grow, since the spans queued below point into it.
    std::vector<std::uint8_t> bytes(acks.size() * AckSize);
    std::vector<UdpSocket::Outgoing> ipv4;
    std::vector<UdpSocket::Outgoing> ipv6;
    for (std::size_t index = 0; index < acks.size(); ++index) {
        const std::span<std::uint8_t> datagram(bytes.data() + index * AckSize, AckSize);
        PacketHeader::Write(datagram, PacketType::Ack, acks[index].Sequence, 0, 0, 0);
        // The family alone is not enough: without an IPv6 socket the entry joins the IPv4 list.
        const bool isIpv6 = acks[index].Target.Address.Family == AddressFamily::InterNetworkV6 && _ipv6Socket;
        (isIpv6 ? ipv6 : ipv4).push_back(UdpSocket::Outgoing{datagram, &acks[index].Target});
    }
    // SendMany returns how many went out before the first failure. If the third of five fails it
    // returns 2, the loop skips 3 and tries the last two. When all five go, 2 + 1 style skipping
    // would ask for 6, so the minimum clamps it to 5 and the loop ends. Each round drops at least
    // one entry, so even a closed socket cannot make it spin forever.
    const auto sendAll = [this](UdpSocket& socket, std::span<const UdpSocket::Outgoing> datagrams) {
        while (!datagrams.empty()) {
            const std::size_t sent = socket.SendMany(datagrams);
            for (std::size_t index = 0; index < sent; ++index) {
                _telemetry.OnSent(static_cast<std::int64_t>(datagrams[index].Datagram.size()));
            }
            // The one that failed is dropped like a lost datagram.
            datagrams = datagrams.subspan(std::min(datagrams.size(), sent + 1));
        }
    };
    // Order is kept within each address family; IPv4 entries go before IPv6 ones whatever their
    // place in the batch.
    sendAll(*_ipv4Socket, ipv4);
    if (_ipv6Socket) {
        sendAll(*_ipv6Socket, ipv6);
    }
}

void TransmissionEngine::SendKeepAliveAsync(const Connections::QuorvelConnection& connection) {
    SendControl(PacketType::KeepAlive, connection.RemoteEndPoint());
}

void TransmissionEngine::SendDisconnectAsync(const Connections::QuorvelConnection& connection) {
    SendControl(PacketType::Disconnect, connection.RemoteEndPoint());
}

void TransmissionEngine::SendNatProbeAsync(const IPEndPoint& target) {
    SendControl(PacketType::NatProbe, target);
}

void TransmissionEngine::SendNatChallengeAsync(const IPEndPoint& target,
                                               std::span<const std::uint8_t> token) {
    // One byte more than the token, for the type in front of it.
    std::vector<std::uint8_t> buffer = BytePool::Shared().Rent(token.size() + 1);
    buffer[0] = static_cast<std::uint8_t>(PacketType::NatChallenge);
    std::copy(token.begin(), token.end(), buffer.begin() + 1);
    SendAndPoolBufferAsync(std::move(buffer), static_cast<int>(token.size() + 1), target);
}

void TransmissionEngine::SendUnreliableUnsegmentedAsync(
    const Connections::QuorvelConnection& connection, std::span<const std::uint8_t> payload) {
    // The datagram is handed to the socket before this returns, so a small one is built on the
    // stack: no trip through the shared pool's lock for every message.
    if (payload.size() < SmallDatagramBytes) {
        // A payload of at most 2047 bytes gets here, which with the one-byte header just fills the
        // 2048-byte array. The array is left uninitialised; only the first length bytes are sent.
        std::array<std::uint8_t, SmallDatagramBytes> datagram;
        const int length = PacketHeader::BuildPacket(datagram, PacketType::None, 0, 0, 0, 0, payload);
        SendRawAsync(std::span<const std::uint8_t>(datagram.data(), static_cast<std::size_t>(length)),
                     connection.RemoteEndPoint());
        return;
    }
    // Larger payloads use a pooled buffer, which the guard returns even when the send throws.
    PooledBuffer buffer(payload.size() + 1);
    const int length = PacketHeader::BuildPacket(buffer.Span(), PacketType::None, 0, 0, 0, 0, payload);
    SendRawAsync(buffer.Span().first(static_cast<std::size_t>(length)), connection.RemoteEndPoint());
}

// Throws before anything is changed, so a refused message uses no sequence and leaves no pending
// record. Callers must therefore run it before TakeNextOutgoingSequence.
void TransmissionEngine::CheckBackpressure(Connections::QuorvelConnection& connection) const {
    if (connection.PendingCount() >= _config.Reliable->MaximumPending) {
        throw BackpressureError("Reliable backpressure limit reached.");
    }
    // Acknowledged messages leave the count while an older one is still resent, so the count
    // alone lets the sequence run on without bound. Half the sequence space past the oldest
    // unacknowledged message the peer would take new sequences for old ones (and this side
    // would reuse a pending one's number): wait until it is acknowledged.
    std::uint16_t next;
    {
        std::lock_guard lock(connection.ReliableLock);
        next = connection.NextOutgoingSequence;
    }
    const std::optional<std::uint16_t> oldest = connection.OldestPendingSequence(next);
    // No pending message means no limit on the span. Otherwise, with 10 as the oldest pending
    // sequence, 32776 may still be sent, while 32777 is 32767 ahead and is refused.
    if (oldest && SequenceMath::Distance(next, *oldest) >= MaximumSequenceSpan) {
        throw BackpressureError("Reliable backpressure limit reached.");
    }
}

std::uint16_t TransmissionEngine::SendReliableUnsegmentedAsync(
    Connections::QuorvelConnection& connection, std::span<const std::uint8_t> payload) {
    CheckBackpressure(connection);
    const std::uint16_t sequence = connection.TakeNextOutgoingSequence();
    // Room for the type byte and the 16-bit sequence ahead of the payload.
    std::vector<std::uint8_t> buffer = BytePool::Shared().Rent(payload.size() + 3);
    const int length =
        PacketHeader::BuildPacket(buffer, PacketType::Reliable, sequence, 0, 0, 0, payload);

    auto segments = Plumwise::Performance::ListPool<ByteSegment>::Rent();
    // The segment points at the vector's heap block. Moving the vector into the record hands that
    // block over without relocating it, so the pointer stays valid.
    segments->push_back(ByteSegment{buffer.data(), 0, length});
    auto record = RentShared<Connections::PendingReliable>();
    record->Initialize(std::move(segments), std::move(buffer), _clock.UtcNowTicks());
    const ByteSegment datagram = record->Segments().front();
    // Registered before the send, so an acknowledgement that comes back at once finds its record.
    connection.AddPendingReliable(sequence, record);
    // The record is held here, so an acknowledgement racing this send cannot free the bytes.
    SendRawAsync(AsSpan(datagram), connection.RemoteEndPoint());
    return sequence;
}

// Sends one message as several datagrams. Unreliable pieces go out at once and their memory
// returns to the pool; reliable pieces are stamped with one shared sequence and kept in a single
// pending record.
void TransmissionEngine::SendSegmentedAsync(Connections::QuorvelConnection& connection,
                                            std::span<const std::uint8_t> payload,
                                            bool isReliable, PacketSplitter& splitter) {
    if (isReliable) {
        CheckBackpressure(connection);
    }
    // Split first: a split that fails must not use up a sequence the peer would wait for.
    SplitMessage message = splitter.Split(payload, isReliable, 0);
    if (!isReliable) {
        try {
            for (const ByteSegment& datagram : *message.Datagrams) {
                SendRawAsync(AsSpan(datagram), connection.RemoteEndPoint());
            }
        } catch (...) {
            // The datagrams lie in the backing buffer, so the buffer and the list go back only
            // once sending has stopped, on failure just as on success.
            BytePool::Shared().Return(std::move(message.BackingBuffer));
            Plumwise::Performance::ListPool<ByteSegment>::ReturnAndNullifyReference(message.Datagrams);
            throw;
        }
        BytePool::Shared().Return(std::move(message.BackingBuffer));
        Plumwise::Performance::ListPool<ByteSegment>::ReturnAndNullifyReference(message.Datagrams);
        return;
    }

    // The split was made with sequence 0 as a placeholder, which the loop below overwrites in each
    // datagram.
    const std::uint16_t sequence = connection.TakeNextOutgoingSequence();
    for (const ByteSegment& datagram : *message.Datagrams) {
        // The sequence follows the type byte, little-endian.
        datagram.Array[datagram.Offset + 1] = static_cast<std::uint8_t>(sequence & 0xFF);
        // Sequence 0x1234 is stored as 0x34, then 0x12.
        datagram.Array[datagram.Offset + 2] = static_cast<std::uint8_t>(sequence >> 8);
    }
    auto record = RentShared<Connections::PendingReliable>();
    // The record takes over both the list and the buffer, so nothing is returned to the pool here.
    record->Initialize(std::move(message.Datagrams), std::move(message.BackingBuffer),
                       _clock.UtcNowTicks());
    connection.AddPendingReliable(sequence, record);
    // Walks the record's list, because message.Datagrams has been moved away.
    for (const ByteSegment& datagram : record->Segments()) {
        SendRawAsync(AsSpan(datagram), connection.RemoteEndPoint());
    }
}

// The common exit for single datagrams. With the simulator off it sends on the calling thread and
// lets socket errors through.
void TransmissionEngine::SendRawAsync(std::span<const std::uint8_t> datagram,
                                      const IPEndPoint& target) {
    if (!_isLatencySimulatorEnabled) {
        SendDirectAsync(datagram, target);
        return;
    }
    // The delayed send holds the sockets itself, so it stays safe after this engine stops.
    std::shared_ptr<UdpSocket> ipv4 = _ipv4Socket;
    std::shared_ptr<UdpSocket> ipv6 = _ipv6Socket;
    Diagnostics::Telemetry* telemetry = &_telemetry;
    // Makes the same socket choice as SendDirectAsync, but from captured values instead of the
    // engine's members. Telemetry is captured as a bare pointer, so it has to outlive any send
    // still waiting.
    const Diagnostics::LatencySimulator::Sender sender =
        [ipv4, ipv6, telemetry](std::span<const std::uint8_t> bytes, const IPEndPoint& to) {
            UdpSocket& socket =
                (to.Address.Family == AddressFamily::InterNetworkV6 && ipv6) ? *ipv6 : *ipv4;
            telemetry->OnSent(socket.SendTo(bytes, to));
        };
    const auto plan = _latencySimulator.Process(datagram, target, sender, *_scheduler);
    // A simulated loss is counted but not reported to the caller, just as a real loss would go
    // unnoticed.
    if (plan.Dropped) {
        _telemetry.OnLatencyDroppedSent();
    }
}

void TransmissionEngine::SendDirectAsync(std::span<const std::uint8_t> datagram,
                                         const IPEndPoint& target) {
    UdpSocket& socket = (target.Address.Family == AddressFamily::InterNetworkV6 && _ipv6Socket)
                            ? *_ipv6Socket
                            : *_ipv4Socket;
    // Bytes are counted after SendTo returns; if it throws, nothing is added.
    _telemetry.OnSent(socket.SendTo(datagram, target));
}

void TransmissionEngine::SendAndPoolBufferAsync(std::vector<std::uint8_t>&& buffer, int length,
                                                const IPEndPoint& target) {
    // Takes ownership before anything can throw, so the buffer reaches the pool on each way out.
    PooledBuffer pooled(std::move(buffer));
    SendRawAsync(pooled.Span().first(static_cast<std::size_t>(length)), target);
}

}  // namespace QuorvelSocket::Core
