#pragma once

#include "net/transports/reliable_udp/ByteSegment.h"
#include "net/transports/reliable_udp/EventArgs.h"
#include "net/transports/reliable_udp/IpKey.h"
#include "net/transports/reliable_udp/BackgroundTask.h"
#include "net/transports/reliable_udp/IoLoop.h"
#include "net/transports/reliable_udp/NatToken.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace QuorvelSocket::Diagnostics {
class Telemetry;
}

namespace QuorvelSocket::Connections {
class ConnectionManager;
class QuorvelConnection;
}  // namespace QuorvelSocket::Connections

namespace QuorvelSocket::Core {

class IUtcClock;
class SecurityProvider;
class TransmissionEngine;
class UdpSocket;

// A payload handed up by a receive engine. A rented payload lies in RentedArray, which the
// receiver gives back to the shared pool; any other is a view into the loop's receive buffer,
// valid only during the call and never to be given back.
struct DeliveredPayload {
    ByteSegment Payload;
    bool IsReliable = false;
    bool IsRented = false;
    std::vector<std::uint8_t> RentedArray;
};

// What a receive engine reports to its manager. Called on the engine's loop thread.
class IIngressListener {
public:
    using ConnectionPointer = std::shared_ptr<Connections::QuorvelConnection>;

    virtual ~IIngressListener() = default;
    virtual void OnPayloadDelivered(const ConnectionPointer& connection, DeliveredPayload& payload) = 0;
    virtual void OnConnectionEstablished(const ConnectionPointer& connection) = 0;
    virtual void OnConnectionClosed(const ConnectionPointer& connection) = 0;
    virtual void OnConnectionFailed(const IPEndPoint& endPoint, Events::ConnectionRejectedReason reason,
                                    const std::optional<std::string>& message) = 0;
    virtual void OnViolation(const IPEndPoint& endPoint, std::uint64_t signature,
                             Events::ViolationReason reason, std::int32_t packetSize,
                             const std::optional<std::string>& details,
                             Events::ViolationAction proposed) = 0;
    // May throw: that ends the loop that reported.
    virtual void OnUnhandledException(std::exception_ptr error) = 0;
    virtual FilterResult OnUnknownPacket(const IPEndPoint& source, ByteSegment datagram) = 0;
};

// The receive side of one bound socket: its receive loop, run by the shared I/O loop, filters,
// decodes and dispatches every datagram, answers handshakes and NAT probes, acknowledges and
// orders reliable payloads and reassembles segmented ones. Always owned by a shared pointer.
class IngressEngine : public IDatagramReader, public std::enable_shared_from_this<IngressEngine> {
public:
    // The largest datagram taken whole is one byte shorter.
    static constexpr int ReceiveBufferSize = 65535;
    static constexpr std::int64_t EvictionPeriodTicks = 600'000'000;

    inline static const std::string ViolationSegmentAssemblyOversized =
        "Declared segment assembly size exceeds MaximumReassembledPacketSize.";
    inline static const std::string ViolationSegmentMismatch =
        "Segment resent with mismatched segment count or reliability flag.";
    inline static const std::string ViolationReorderBufferExceeded = "Reorder buffer capacity exceeded.";

    IngressEngine(std::shared_ptr<UdpSocket> socket, const QuorvelConfig& config,
                  SecurityProvider& security, Connections::ConnectionManager& connections,
                  std::shared_ptr<TransmissionEngine> sender, Diagnostics::Telemetry& telemetry,
                  const IUtcClock& clock, IIngressListener& listener);
    ~IngressEngine() override;
    IngressEngine(const IngressEngine&) = delete;
    IngressEngine& operator=(const IngressEngine&) = delete;

    // `owner` keeps what this engine refers to alive while the loop runs; the loop also keeps
    // the engine. Runs on `ioLoop` (the process's shared one when none).
    void StartAsync(std::shared_ptr<const void> owner, IoLoop* ioLoop = nullptr);
    // Asks the loop to end without waiting (the socket is closed by its owner); the owner waits
    // for `Loop()`.
    void Stop();
    BackgroundTask& Loop() { return _loop; }

    // Called by the I/O loop on the thread that serves this socket.
    bool OnReadable(ReceiveBatch& batch, std::stop_token stopToken) override;
    bool IsRunning() const { return _isRunning.load(); }

    // 64-bit FNV-1a over the payload, started from the signature.
    static std::uint64_t MixHandshakeNonce(std::uint64_t signature, std::span<const std::uint8_t> payload);
    // A handshake's fingerprint, the same on both sides of a connection.
    static std::uint64_t HandshakeFingerprint(std::span<const std::uint8_t> payload);

    NatToken::Token ComputeNatToken(const IPEndPoint& endPoint, std::int64_t nowTicks) const;
    bool VerifyNatToken(const IPEndPoint& endPoint, std::span<const std::uint8_t> token,
                        std::int64_t nowTicks) const;

    // Drops every entry whose time is more than `staleTicks` before `nowTicks`.
    template <typename Key, typename Hash>
    static void RemoveExpiredEntries(std::unordered_map<Key, std::int64_t, Hash>& map,
                                     std::int64_t nowTicks, std::int64_t staleTicks) {
        for (auto entry = map.begin(); entry != map.end();) {
            entry = nowTicks - entry->second > staleTicks ? map.erase(entry) : std::next(entry);
        }
    }

private:
    using ConnectionPointer = std::shared_ptr<Connections::QuorvelConnection>;

    // False when the loop must end.
    bool HandleReceived(std::span<std::uint8_t> datagram, const IPEndPoint& source, bool isTruncated);
    // False when the listener's error handler failed and the loop must end.
    bool Report(std::exception_ptr error);
    void ProcessPacket(std::span<std::uint8_t> datagram, const IPEndPoint& source,
                       const ConnectionPointer& connection, std::uint64_t signature, std::int64_t now);
    void HandleHandshake(const IPEndPoint& source, std::span<const std::uint8_t> payload);
    void HandleNatProbe(const IPEndPoint& source);
    void HandleNatChallenge(const IPEndPoint& source, std::span<const std::uint8_t> token);
    // True when the per-address answer limit lets this address have an answer now.
    bool ClaimNatAnswer(const IPEndPoint& source, std::int64_t now);
    void HandleSegment(std::span<const std::uint8_t> datagram, const IPEndPoint& source,
                       const ConnectionPointer& connection, std::int64_t now);
    void DeliverOrdered(const ConnectionPointer& connection, std::uint16_t sequence,
                        std::vector<std::uint8_t>&& array, int length, bool isReliable);
    void EnqueueOrSendAck(const ConnectionPointer& connection, std::uint16_t sequence);
    void Deliver(const ConnectionPointer& connection, std::vector<std::uint8_t>&& array, int length,
                 bool isReliable);
    void CountDrop();

    std::shared_ptr<UdpSocket> _socket;
    const QuorvelConfig& _config;
    SecurityProvider& _security;
    Connections::ConnectionManager& _connections;
    std::shared_ptr<TransmissionEngine> _sender;
    Diagnostics::Telemetry& _telemetry;
    const IUtcClock& _clock;
    IIngressListener& _listener;

    const bool _isNatEnabled;
    const bool _copyReceivedPayloads;
    const bool _isAckBatchingEnabled;
    const NatToken::Key _natChallengeSecret;

    std::mutex _natLock;
    std::unordered_map<IpKey, std::int64_t, IpKey::Hasher> _natProbeLastResponseTicks;
    std::atomic<std::int64_t> _lastProbeEvictionTicks{0};
    std::mutex _handshakeLock;
    std::unordered_map<std::uint64_t, std::int64_t> _seenHandshakes;
    std::atomic<std::int64_t> _lastHandshakeEvictionTicks{0};

    std::atomic<bool> _isRunning{false};
    BackgroundTask _loop;
};

}  // namespace QuorvelSocket::Core
