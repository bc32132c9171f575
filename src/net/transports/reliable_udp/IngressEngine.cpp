#include "net/transports/reliable_udp/IngressEngine.h"

#include "net/transports/reliable_udp/ConnectionManager.h"
#include "net/transports/reliable_udp/DefaultSignatureProvider.h"
#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/PacketReassembler.h"
#include "net/transports/reliable_udp/PooledShared.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/SecurityProvider.h"
#include "net/transports/reliable_udp/SequenceMath.h"
#include "net/transports/reliable_udp/Telemetry.h"
#include "net/transports/reliable_udp/TransmissionEngine.h"
#include "net/transports/reliable_udp/UdpSocket.h"
#include "net/transports/reliable_udp/UtcClock.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace QuorvelSocket::Core {
namespace {

using BytePool = Plumwise::Performance::ArrayPool<std::uint8_t>;
using Events::ConnectionRejectedReason;
using Events::ViolationAction;
using Events::ViolationReason;
using Connections::ConnectionState;

std::vector<std::uint8_t> RentCopy(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> array = BytePool::Shared().Rent(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(array.data(), bytes.data(), bytes.size());
    }
    return array;
}

}  // namespace

IngressEngine::IngressEngine(std::shared_ptr<UdpSocket> socket, const QuorvelConfig& config,
                             SecurityProvider& security, Connections::ConnectionManager& connections,
                             std::shared_ptr<TransmissionEngine> sender,
                             Diagnostics::Telemetry& telemetry, const IUtcClock& clock,
                             IIngressListener& listener)
    : _socket(std::move(socket)),
      _config(config),
      _security(security),
      _connections(connections),
      _sender(std::move(sender)),
      _telemetry(telemetry),
      _clock(clock),
      _listener(listener),
      _isNatEnabled(config.NatTraversal->Mode != NatTraversalMode::Disabled),
      _copyReceivedPayloads(config.CopyReceivedPayloads),
      _isAckBatchingEnabled(config.Reliable->AckBatchingEnabled &&
                            config.Reliable->AckBatchIntervalMilliseconds != 0),
      _natChallengeSecret(NatToken::GenerateKey()) {}

IngressEngine::~IngressEngine() = default;

void IngressEngine::StartAsync(std::shared_ptr<const void> owner, IoLoop* ioLoop) {
    _isRunning.store(true);
    IoLoop& loop = ioLoop != nullptr ? *ioLoop : IoLoop::Shared();
    _loop = loop.Watch(_socket->Descriptor(), shared_from_this(), std::move(owner));
}

void IngressEngine::Stop() { _loop.RequestStop(); }

std::uint64_t IngressEngine::MixHandshakeNonce(std::uint64_t signature,
                                               std::span<const std::uint8_t> payload) {
    return DefaultSignatureProvider::Fnv1a(signature, payload);
}

std::uint64_t IngressEngine::HandshakeFingerprint(std::span<const std::uint8_t> payload) {
    return DefaultSignatureProvider::Fnv1a(DefaultSignatureProvider::FnvOffset, payload);
}

NatToken::Token IngressEngine::ComputeNatToken(const IPEndPoint& endPoint, std::int64_t nowTicks) const {
    return NatToken::Compute(_natChallengeSecret, endPoint, nowTicks);
}

bool IngressEngine::VerifyNatToken(const IPEndPoint& endPoint, std::span<const std::uint8_t> token,
                                   std::int64_t nowTicks) const {
    return NatToken::Verify(_natChallengeSecret, endPoint, token, nowTicks);
}

void IngressEngine::CountDrop() { _telemetry.OnSecurityDroppedReceived(); }

bool IngressEngine::Report(std::exception_ptr error) {
    try {
        _listener.OnUnhandledException(error);
        return true;
    } catch (...) {
        return false;
    }
}

bool IngressEngine::OnReadable(ReceiveBatch& batch, std::stop_token stopToken) {
    if (stopToken.stop_requested()) {
        _isRunning.store(false);
        return false;
    }
    try {
        _socket->ReceiveMany(batch);
    } catch (const SocketError&) {
        // Other socket errors (an ICMP report of an earlier send) concern no one datagram.
        if (!_socket->IsClosed()) {
            return true;
        }
    }
    if (_socket->IsClosed()) {
        _isRunning.store(false);
        return false;
    }
    for (int index = 0; index < batch.Count(); ++index) {
        // A handler may have stopped the manager: what is left of the batch goes with the socket.
        if (stopToken.stop_requested()) {
            _isRunning.store(false);
            return false;
        }
        const int length = batch.Length(index);
        const bool isTruncated = batch.IsTruncated(index);
        const std::size_t kept = isTruncated ? 0 : static_cast<std::size_t>(length);
        if (!HandleReceived(batch.Slot(index).first(kept), batch.Source(index), isTruncated)) {
            _isRunning.store(false);
            return false;
        }
    }
    return true;
}

bool IngressEngine::HandleReceived(std::span<std::uint8_t> datagram, const IPEndPoint& source, bool isTruncated) {
    try {
        if (isTruncated) {
            CountDrop();
            _listener.OnViolation(IPEndPoint{}, 0, ViolationReason::Oversized, 0, "MessageSize",
                                  ViolationAction::KickAndBlacklist);
            return true;
        }
        const std::int64_t now = _clock.UtcNowTicks();
        const std::size_t length = datagram.size();
        const ConnectionPointer connection = _connections.FindByEndPoint(source);
        FilterResult result;
        std::uint64_t signature;
        if (connection) {
            result = _security.InspectEstablished(*connection, length);
            signature = connection->Signature();
        } else {
            const SecurityProvider::NewPeerVerdict verdict = _security.InspectNew(source, length);
            result = verdict.Result;
            signature = verdict.Signature;
        }
        if (result != FilterResult::Allowed) {
            CountDrop();
            if (result == FilterResult::Blacklisted) {
                _listener.OnConnectionFailed(source, ConnectionRejectedReason::Blacklisted,
                                             std::string("Blacklisted"));
            } else {
                const ViolationReason reason = result == FilterResult::Oversized ? ViolationReason::Oversized
                                               : result == FilterResult::RateLimited
                                                   ? ViolationReason::RateLimitExceeded
                                                   : ViolationReason::Malformed;
                _listener.OnViolation(source, result == FilterResult::SignatureFailure ? 0 : signature, reason,
                                      static_cast<std::int32_t>(length), std::string(FilterResultName(result)),
                                      ViolationAction::KickAndBlacklist);
            }
            return true;
        }
        _telemetry.OnReceived(static_cast<std::int64_t>(length));
        ProcessPacket(datagram, source, connection, signature, now);
    } catch (const SocketError&) {
        return !_socket->IsClosed();
    } catch (...) {
        return Report(std::current_exception());
    }
    return true;
}

void IngressEngine::ProcessPacket(std::span<std::uint8_t> datagram, const IPEndPoint& source,
                                  const ConnectionPointer& connection, std::uint64_t signature,
                                  std::int64_t now) {
    const std::uint8_t typeByte = datagram[0];
    const auto length = static_cast<std::int32_t>(datagram.size());
    if (typeByte == static_cast<std::uint8_t>(PacketType::None)) {
        if (!connection) {
            CountDrop();
            return;
        }
        connection->LastReceivedTicks.store(now);
        if (_copyReceivedPayloads) {
            Deliver(connection, RentCopy(datagram.subspan(1)), length - 1, false);
            return;
        }
        DeliveredPayload payload;
        payload.Payload = ByteSegment{datagram.data(), 1, length - 1};
        _listener.OnPayloadDelivered(connection, payload);
        return;
    }
    if (!IsDefinedPacketType(typeByte)) {
        const std::uint64_t foreignSignature =
            connection ? connection->Signature() : _security.ComputeSignature(&source, {});
        if (!_config.Security->AllowUnknownPackets) {
            CountDrop();
            _listener.OnViolation(source, foreignSignature, ViolationReason::UnknownPacket, length,
                                  std::nullopt, ViolationAction::KickAndBlacklist);
            return;
        }
        const FilterResult verdict = _listener.OnUnknownPacket(source, ByteSegment{datagram.data(), 0, length});
        if (verdict != FilterResult::Allowed) {
            CountDrop();
            _listener.OnViolation(source, foreignSignature, ViolationReason::UnknownPacket, length,
                                  std::string(FilterResultName(verdict)), ViolationAction::KickAndBlacklist);
        }
        return;
    }

    PacketHeaderFields header;
    try {
        header = PacketHeader::Read(datagram);
    } catch (const std::exception&) {
        CountDrop();
        _listener.OnViolation(source, _security.ComputeSignature(&source, {}), ViolationReason::Malformed,
                              length, std::string("Header parse failure"), ViolationAction::KickAndBlacklist);
        return;
    }
    const std::span<const std::uint8_t> body = datagram.subspan(static_cast<std::size_t>(header.Length));
    switch (header.Type) {
        case PacketType::NatChallenge:
            HandleNatChallenge(source, body);
            return;
        case PacketType::NatProbe:
            HandleNatProbe(source);
            return;
        case PacketType::Handshake:
            HandleHandshake(source, body);
            return;
        default:
            break;
    }
    if (!connection) {
        CountDrop();
        return;
    }
    (void)signature;
    connection->LastReceivedTicks.store(now);
    switch (header.Type) {
        case PacketType::Ack: {
            std::shared_ptr<Connections::PendingReliable> record = connection->TakePendingReliable(header.Sequence);
            Connections::QuorvelConnection::ReleasePendingReliable(record);
            return;
        }
        case PacketType::KeepAlive:
            return;
        case PacketType::Disconnect:
            connection->State.store(ConnectionState::Disconnected);
            _connections.Remove(source);
            _listener.OnConnectionClosed(connection);
            _listener.OnViolation(source, connection->Signature(), ViolationReason::PeerDisconnect, 0,
                                  std::nullopt, ViolationAction::Ignore);
            return;
        case PacketType::Segmented:
        case PacketType::ReliableSegmented:
            HandleSegment(datagram, source, connection, now);
            return;
        case PacketType::Reliable: {
            EnqueueOrSendAck(connection, header.Sequence);
            DeliverOrdered(connection, header.Sequence, RentCopy(body), static_cast<int>(body.size()), true);
            return;
        }
        default:
            return;
    }
}

void IngressEngine::HandleSegment(std::span<const std::uint8_t> datagram, const IPEndPoint& source,
                                  const ConnectionPointer& connection, std::int64_t now) {
    const PacketHeaderFields header = PacketHeader::Read(datagram);
    const auto length = static_cast<std::int32_t>(datagram.size());
    const std::uint32_t maximumAssembled = _config.Security->MaximumReassembledPacketSize;
    if (maximumAssembled != 0 && static_cast<std::uint64_t>(_config.MaximumTransmissionUnit) *
                                         header.SegmentCount > maximumAssembled) {
        CountDrop();
        _listener.OnViolation(source, connection->Signature(), ViolationReason::Oversized, length,
                              ViolationSegmentAssemblyOversized, ViolationAction::KickAndBlacklist);
        return;
    }
    if (_config.MaximumSegments == 0) {
        return;
    }
    std::shared_ptr<PacketReassembler> reassembler = connection->Reassembler();
    if (!reassembler) {
        std::shared_ptr<PacketReassembler> rented = RentShared<PacketReassembler>();
        rented->Initialize(_config.MaximumTransmissionUnit, _config.MaximumSegments,
                           _config.MaximumConcurrentSegmentAssembliesPerConnection);
        reassembler = connection->InstallReassembler(std::move(rented));
    }
    const bool isReliable = header.Type == PacketType::ReliableSegmented;
    const std::span<const std::uint8_t> chunk = datagram.subspan(static_cast<std::size_t>(header.Length));
    // The reassembler copies what it keeps; the chunk is read straight from the receive buffer.
    ReassemblyResult result = reassembler->TryReassemble(header.SegmentId, header.SegmentIndex,
                                                         header.SegmentCount, chunk, isReliable, now);
    if (result.IsProtocolViolation) {
        CountDrop();
        _listener.OnViolation(source, connection->Signature(), ViolationReason::Malformed, length,
                              ViolationSegmentMismatch, ViolationAction::KickAndBlacklist);
        return;
    }
    if (!result.Completed) {
        return;
    }
    if (!isReliable) {
        Deliver(connection, std::move(result.Payload.Array), result.Payload.Length, false);
        return;
    }
    EnqueueOrSendAck(connection, header.Sequence);
    DeliverOrdered(connection, header.Sequence, std::move(result.Payload.Array), result.Payload.Length, true);
}

void IngressEngine::Deliver(const ConnectionPointer& connection, std::vector<std::uint8_t>&& array,
                            int length, bool isReliable) {
    DeliveredPayload payload;
    payload.IsReliable = isReliable;
    payload.IsRented = true;
    payload.RentedArray = std::move(array);
    payload.Payload = ByteSegment{payload.RentedArray.data(), 0, length};
    _listener.OnPayloadDelivered(connection, payload);
}

void IngressEngine::DeliverOrdered(const ConnectionPointer& connection, std::uint16_t sequence,
                                   std::vector<std::uint8_t>&& array, int length, bool isReliable) {
    std::vector<Connections::ReorderedPayload> ready;
    bool overflow = false;
    {
        std::lock_guard lock(connection->ReliableLock);
        const std::uint16_t expected = connection->NextExpectedSequence;
        if (sequence == expected) {
            ready.push_back(Connections::ReorderedPayload{std::move(array), length});
            std::uint16_t next = static_cast<std::uint16_t>(expected + 1u);
            for (auto found = connection->ReorderBuffer.find(next); found != connection->ReorderBuffer.end();
                 found = connection->ReorderBuffer.find(next)) {
                ready.push_back(std::move(found->second));
                connection->ReorderBuffer.erase(found);
                next = static_cast<std::uint16_t>(next + 1u);
            }
            connection->NextExpectedSequence = next;
        } else if (SequenceMath::IsBehind(sequence, expected)) {
            // A resend of a payload already delivered (its acknowledgement was lost): it was
            // acknowledged again above and is dropped here, never held for the next wrap.
            BytePool::Shared().Return(std::move(array));
            return;
        } else {
            const std::uint32_t capacity = _config.Security->MaximumOutOfOrderReliablePackets;
            if (capacity != 0 && connection->ReorderBuffer.size() >= capacity &&
                !connection->ReorderBuffer.contains(sequence)) {
                overflow = true;
            } else {
                auto [slot, inserted] = connection->ReorderBuffer.try_emplace(sequence);
                if (inserted) {
                    slot->second = Connections::ReorderedPayload{std::move(array), length};
                }
            }
        }
    }
    if (!array.empty()) {
        BytePool::Shared().Return(std::move(array));
    }
    if (overflow) {
        _listener.OnViolation(connection->RemoteEndPoint(), connection->Signature(), ViolationReason::Oversized,
                              0, ViolationReorderBufferExceeded, ViolationAction::KickAndBlacklist);
        return;
    }
    for (std::size_t index = 0; index < ready.size(); ++index) {
        try {
            Deliver(connection, std::move(ready[index].Array), ready[index].Length, isReliable);
        } catch (...) {
            for (std::size_t rest = index + 1; rest < ready.size(); ++rest) {
                BytePool::Shared().Return(std::move(ready[rest].Array));
            }
            throw;
        }
    }
}

void IngressEngine::EnqueueOrSendAck(const ConnectionPointer& connection, std::uint16_t sequence) {
    if (_isAckBatchingEnabled) {
        connection->EnqueuePendingAck(sequence);
        return;
    }
    try {
        _sender->SendAckAsync(*connection, sequence);
    } catch (...) {
        // Not awaited: a lost acknowledgement is a resend later.
    }
}

void IngressEngine::HandleHandshake(const IPEndPoint& source, std::span<const std::uint8_t> payload) {
    const std::uint64_t signature = _security.ComputeSignature(&source, payload);
    if (_security.IsBlacklisted(signature)) {
        _listener.OnConnectionFailed(source, ConnectionRejectedReason::Blacklisted, std::nullopt);
        return;
    }
    const std::uint32_t limit = _config.MaximumConcurrentConnections;
    if (limit != 0 && static_cast<std::uint32_t>(_connections.Count()) >= limit &&
        !_connections.FindByEndPoint(source)) {
        _listener.OnConnectionFailed(source, ConnectionRejectedReason::ServerFull,
                                     std::string("Connection limit reached"));
        return;
    }
    const std::int64_t now = _clock.UtcNowTicks();
    {
        std::lock_guard lock(_handshakeLock);
        if (!_config.Security->DisableHandshakeReplayProtection) {
            const std::uint64_t nonce = MixHandshakeNonce(signature, payload);
            if (!_seenHandshakes.try_emplace(nonce, now).second) {
                _listener.OnConnectionFailed(source, ConnectionRejectedReason::SignatureRejected,
                                             std::string("Handshake replay detected"));
                return;
            }
        }
        std::int64_t lastEviction = _lastHandshakeEvictionTicks.load();
        if (now - lastEviction > EvictionPeriodTicks &&
            _lastHandshakeEvictionTicks.compare_exchange_strong(lastEviction, now)) {
            RemoveExpiredEntries(_seenHandshakes, now,
                                 static_cast<std::int64_t>(_config.Connection->TimeoutMilliseconds) * 20'000);
        }
    }
    const auto& validator = _config.Security->SignatureValidator;
    if (validator && !validator->Validate(source, signature, payload)) {
        _listener.OnConnectionFailed(source, ConnectionRejectedReason::SignatureRejected,
                                     std::string("Validator returned false"));
        return;
    }

    const std::uint64_t fingerprint = HandshakeFingerprint(payload);
    const Connections::ConnectionManager::GetOrAddResult entry = _connections.GetOrAdd(source, signature);
    const ConnectionPointer& connection = entry.Connection;
    bool answer = !entry.Found;
    if (entry.Found && connection->State.load() == ConnectionState::Connected) {
        if (connection->LastAcceptedHandshake.load() == fingerprint) {
            // The very handshake that connected this peer, again (duplicated on the way): the
            // connection stands as it is.
            connection->LastReceivedTicks.store(now);
            return;
        }
        // The peer's echo of the latest handshake this side sent is its answer: reset to match
        // the peer, which reset when it answered, but do not answer again, or two connected
        // sides whose handshakes crossed would set each other reconnecting without end. An echo
        // of an older one is a late answer that a newer exchange has overtaken.
        const bool answersLatest = fingerprint == connection->LatestSentHandshake.load();
        if (!answersLatest && connection->WasHandshakeSentHere(fingerprint)) {
            connection->LastReceivedTicks.store(now);
            return;
        }
        answer = !answersLatest;
        connection->ResetForReconnect();
        _listener.OnConnectionClosed(connection);
        if (connection->State.load() == ConnectionState::Connected) {
            return;
        }
    }
    connection->LastAcceptedHandshake.store(fingerprint);
    connection->SetTransmissionEngine(_sender);
    connection->LastReceivedTicks.store(now);
    connection->State.store(ConnectionState::Connected);
    if (answer) {
        try {
            _sender->SendHandshakeAnswerAsync(source, payload);
        } catch (...) {
            // Not awaited: the peer's next handshake asks again.
        }
    }
    _listener.OnConnectionEstablished(connection);
}

bool IngressEngine::ClaimNatAnswer(const IPEndPoint& source, std::int64_t now) {
    const std::int64_t intervalTicks =
        static_cast<std::int64_t>(_config.NatTraversal->IntervalMilliseconds) * IUtcClock::TicksPerMillisecond;
    std::lock_guard lock(_natLock);
    std::int64_t& last = _natProbeLastResponseTicks[IpKey::From(source.Address)];
    if (now - last < intervalTicks) {
        return false;
    }
    last = now;
    return true;
}

void IngressEngine::HandleNatProbe(const IPEndPoint& source) {
    if (!_isNatEnabled) {
        return;
    }
    const std::uint64_t signature = _security.ComputeSignature(&source, {});
    if (_security.IsBlacklisted(signature) || _connections.FindByEndPoint(source)) {
        return;
    }
    const std::int64_t now = _clock.UtcNowTicks();
    std::int64_t lastEviction = _lastProbeEvictionTicks.load();
    if (now - lastEviction > EvictionPeriodTicks &&
        _lastProbeEvictionTicks.compare_exchange_strong(lastEviction, now)) {
        std::lock_guard lock(_natLock);
        RemoveExpiredEntries(_natProbeLastResponseTicks, now,
                             static_cast<std::int64_t>(_config.NatTraversal->IntervalMilliseconds) * 100'000);
    }
    if (!ClaimNatAnswer(source, now)) {
        return;
    }
    const NatToken::Token token = ComputeNatToken(source, now);
    _sender->SendNatChallengeAsync(source, token);
}

void IngressEngine::HandleNatChallenge(const IPEndPoint& source, std::span<const std::uint8_t> token) {
    if (!_isNatEnabled || token.size() != NatToken::NatTokenSize) {
        return;
    }
    const std::uint64_t signature = _security.ComputeSignature(&source, {});
    if (_security.IsBlacklisted(signature) || _connections.FindByEndPoint(source)) {
        return;
    }
    const std::int64_t now = _clock.UtcNowTicks();
    if (!ClaimNatAnswer(source, now)) {
        return;
    }
    if (VerifyNatToken(source, token, now)) {
        _sender->SendHandshakeAsync(source);
    } else {
        _sender->SendNatChallengeAsync(source, token);
    }
}

}  // namespace QuorvelSocket::Core
