#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/ISignatureProvider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QuorvelSocket::Core {

enum class NatTraversalMode : std::int32_t { Disabled = 0, FullCone = 1 };

enum class UnreliableSegmentMode : std::int32_t {
    Disabled = 0,
    SegmentUnreliable = 1,
    SegmentReliable = 2,
};

// Keep-alive and time-out. Durations in milliseconds.
struct ConnectionConfig {
    std::uint32_t KeepAliveIntervalMilliseconds = 5000;
    std::uint32_t TimeoutMilliseconds = 15000;
    // Kept for hosts that set it; the maintenance sweep runs on its own 50 ms target.
    std::uint32_t SweepWindowMilliseconds = 1000;
};

// Retransmission and acknowledgements.
struct ReliableConfig {
    static constexpr std::uint32_t MinimumAckBatchIntervalMilliseconds = 20;
    static constexpr std::uint32_t MaximumAckBatchIntervalMilliseconds = 1000;

    std::uint32_t MaximumPending = 256;
    std::uint32_t ResendMilliseconds = 250;
    std::uint32_t MaximumRetries = 10;
    bool AckBatchingEnabled = true;
    std::uint32_t AckBatchIntervalMilliseconds = 20;
};

// The test-only delay, reorder and loss simulator, read on every datagram.
struct LatencySimulatorConfig {
    bool IsEnabled = false;
    std::uint32_t BaseLatencyMilliseconds = 0;
    // Exclusive upper bound of the random extra delay; 0 = none.
    std::uint32_t JitterMilliseconds = 0;
    double PacketLossChance = 0;
    double ReorderChance = 0;
    std::uint32_t OutOfOrderExtraDelayMilliseconds = 100;
};

struct FullConeNatConfig {
    std::uint32_t DirectAttemptMilliseconds = 500;
};

// Hole punching.
struct NatTraversalConfig {
    NatTraversalMode Mode = NatTraversalMode::Disabled;
    std::uint32_t ProbeCount = 3;
    std::uint32_t IntervalMilliseconds = 200;
    std::uint32_t MaximumAttempts = 10;
    std::shared_ptr<FullConeNatConfig> FullCone = std::make_shared<FullConeNatConfig>();
};

// Filters, signatures and handshake validation.
struct SecurityConfig {
    static constexpr std::uint32_t DisabledMaximumPacketsPerSecond = 0;
    static constexpr std::uint32_t DisabledMaximumBytesPerSecond = 0;

    std::uint32_t MaximumPacketsPerSecond = 500;
    std::uint32_t MaximumBytesPerSecond = 2'097'152;
    // Reorder buffer capacity; 0 = unlimited.
    std::uint32_t MaximumOutOfOrderReliablePackets = 64;
    // 0 = no check of the declared assembly size.
    std::uint32_t MaximumReassembledPacketSize = 0;
    // None: the manager uses the default provider.
    std::shared_ptr<ISignatureProvider> SignatureProvider;
    std::shared_ptr<ISignatureValidator> SignatureValidator;
    bool AllowUnknownPackets = false;
    // How long an endpoint without a connection stays refused after a violation: its source
    // address may be forged, so it is never shut out for good.
    std::uint32_t StrangerBlacklistMilliseconds = 60'000;
    bool DisableHandshakeReplayProtection = false;
};

// The library's settings record. The manager keeps a reference to it; some fields are read at
// construction or start, the rest at each use. Fields changed while a manager runs must be
// changed from the thread that owns the manager's configuration, between its operations.
struct QuorvelConfig {
    static constexpr std::uint32_t DisabledMaximumSegments = 0;
    static constexpr std::uint32_t DisabledSegmentAssemblyTimeout = 0;
    static constexpr std::int32_t DisabledSocketBufferOverride = 0;
    static constexpr std::uint32_t MaximumSegmentAssemblyTimeoutMilliseconds = 300'000;

    std::vector<IPEndPoint> BindEndPoints;
    std::uint32_t MaximumPacketSize = 1400;
    std::uint32_t MaximumTransmissionUnit = 1200;
    // 0 turns segmentation off in both directions; otherwise 1..255.
    std::uint32_t MaximumSegments = DisabledMaximumSegments;
    std::uint32_t MaximumConcurrentSegmentAssembliesPerConnection = 16;
    // 0 = no limit.
    std::uint32_t MaximumConcurrentConnections = 0;
    Core::UnreliableSegmentMode UnreliableSegmentMode = UnreliableSegmentMode::SegmentUnreliable;
    std::uint32_t SegmentAssemblyTimeoutMilliseconds = 5000;
    std::int32_t SocketReceiveBufferBytes = 1'048'576;
    std::int32_t SocketSendBufferBytes = DisabledSocketBufferOverride;
    bool CopyReceivedPayloads = false;
    bool EnableTelemetry = false;
    std::shared_ptr<ConnectionConfig> Connection = std::make_shared<ConnectionConfig>();
    std::shared_ptr<ReliableConfig> Reliable = std::make_shared<ReliableConfig>();
    std::shared_ptr<LatencySimulatorConfig> LatencySimulator =
        std::make_shared<LatencySimulatorConfig>();
    std::shared_ptr<NatTraversalConfig> NatTraversal = std::make_shared<NatTraversalConfig>();
    std::shared_ptr<SecurityConfig> Security = std::make_shared<SecurityConfig>();
};

}  // namespace QuorvelSocket::Core
