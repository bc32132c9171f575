#pragma once

#include "net/transports/reliable_udp/ConnectionManager.h"
#include "net/transports/reliable_udp/EventArgs.h"
#include "net/transports/reliable_udp/EventSlot.h"
#include "net/transports/reliable_udp/IngressEngine.h"
#include "net/transports/reliable_udp/LatencySimulator.h"
#include "net/transports/reliable_udp/BackgroundTask.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"
#include "net/transports/reliable_udp/SecurityProvider.h"
#include "net/transports/reliable_udp/Telemetry.h"
#include "net/transports/reliable_udp/TransmissionEngine.h"
#include "net/transports/reliable_udp/UtcClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace QuorvelSocket::Core {

class UdpSocket;

// What a `QuorvelManager` runs: binds a UDP socket per configured endpoint, runs a receive loop
// per socket on the process's shared I/O loop and the maintenance, acknowledgement and punch
// loops as tasks on the shared worker pool, and reports through eight events raised on those
// threads. Every loop shares ownership of this object, so a
// loop that a stop lets go of (its own handler stopped it, or a handler blocks past the stop's
// bound) keeps what it uses until it returns. Always owned by a shared pointer.
class QuorvelManagerCore : public std::enable_shared_from_this<QuorvelManagerCore>, private IIngressListener {
public:
    using Connection = QuorvelSocket::Connections::QuorvelConnection;
    using ConnectionTable = QuorvelSocket::Connections::ConnectionManager;
    using ConnectionPointer = std::shared_ptr<Connection>;

    inline static const std::string ViolationReliableExhausted =
        "Connection exceeded the maximum reliable packet retry limit.";
    static constexpr std::int64_t UnsetSegmentAssemblyTimeoutTicks = 0;
    static constexpr std::int64_t UnsetAckBatchingIntervalTicks = 0;
    static constexpr int MaintenancePeriodMilliseconds = 50;
    // How long a stop or a disposal waits for the loops before letting them finish alone.
    static constexpr std::chrono::milliseconds StopWaitBound{5000};

    // Throws ArgumentNullError ("config"), ArgumentError "At least one bind endpoint is
    // required." and ArgumentOutOfRangeError for an assembly time-out above 300000 ms.
    // `clock` (the system's UTC clock when none) times every timer; it must outlive the manager.
    explicit QuorvelManagerCore(std::shared_ptr<QuorvelConfig> config, const IUtcClock* clock = nullptr);
    ~QuorvelManagerCore() override;
    QuorvelManagerCore(const QuorvelManagerCore&) = delete;
    QuorvelManagerCore& operator=(const QuorvelManagerCore&) = delete;

    // Binds and starts. Throws InvalidOperationError "Engine is already running.",
    // ObjectDisposedError, or "Failed to bind any configured endpoints.". A request on
    // `cancellation` stops the loops as a stop would.
    void StartAsync(std::stop_token cancellation = {});
    void StopAsync();
    ConnectionPointer ConnectAsync(const IPEndPoint& remote);
    void SendAsync(const ConnectionPointer& connection, std::span<const std::uint8_t> payload,
                   bool isReliable);
    void SendRawAsync(const IPEndPoint& target, std::span<const std::uint8_t> bytes);
    void DisconnectAsync(const ConnectionPointer& connection);
    void Dispose();
    // Drops every event handler: a loop that outlives its manager must not reach the owner's.
    void ClearHandlers();
    void UseStopWaitBound(std::chrono::milliseconds bound) { _stopWaitBound.store(bound); }

    bool IsRunning() const { return _isStarted.load() && !_isDisposed.load(); }
    // The bound sockets' local endpoints (the system's port for a port of 0), in bind order.
    std::vector<IPEndPoint> LocalEndPoints() const;

    const QuorvelConfig& Config() const { return *_config; }
    Diagnostics::Telemetry& Telemetry() { return _telemetry; }
    ConnectionTable& Connections() { return _connections; }
    SecurityProvider& Security() { return *_security; }

    EventSlot<void(const Events::PacketReceivedEventArgs&)> PacketReceived;
    EventSlot<void(const Events::PacketSentEventArgs&)> PacketSent;
    EventSlot<void(const Events::ConnectionEventArgs&)> ConnectionEstablished;
    EventSlot<void(const Events::ConnectionEventArgs&)> ConnectionClosed;
    EventSlot<void(const Events::ConnectionFailedEventArgs&)> ConnectionFailed;
    EventSlot<Events::ViolationAction(const Events::ViolationEventArgs&)> ViolationDetected;
    EventSlot<void(std::exception_ptr)> UnhandledException;
    EventSlot<FilterResult(const IPEndPoint&, ByteSegment)> UnknownPacketReceived;

    // The library's own operations, public for the loops and tests.
    void HandleViolation(const IPEndPoint& endPoint, std::uint64_t signature,
                         Events::ViolationReason reason, std::int32_t packetSize,
                         const std::optional<std::string>& details, Events::ViolationAction proposed);
    void DisconnectAndBlacklist(const IPEndPoint& endPoint, bool blacklist);

private:
    // Receive-engine callbacks.
    void OnPayloadDelivered(const ConnectionPointer& connection, DeliveredPayload& payload) override;
    void OnConnectionEstablished(const ConnectionPointer& connection) override;
    void OnConnectionClosed(const ConnectionPointer& connection) override;
    void OnConnectionFailed(const IPEndPoint& endPoint, Events::ConnectionRejectedReason reason,
                            const std::optional<std::string>& message) override;
    void OnViolation(const IPEndPoint& endPoint, std::uint64_t signature, Events::ViolationReason reason,
                     std::int32_t packetSize, const std::optional<std::string>& details,
                     Events::ViolationAction proposed) override;
    void OnUnhandledException(std::exception_ptr error) override;
    FilterResult OnUnknownPacket(const IPEndPoint& source, ByteSegment datagram) override;

    void RaiseConnectionFailed(const IPEndPoint& endPoint, Events::ConnectionRejectedReason reason,
                               const std::optional<std::string>& message);
    void RaiseConnectionClosed(const ConnectionPointer& connection);
    // False when a handler failed: the reporting loop must end.
    bool ReportUnhandled(std::exception_ptr error);
    std::shared_ptr<TransmissionEngine> RunningEngine() const;
    std::shared_ptr<PacketSplitter> GetOrRentSplitter(Connection& connection);
    // Splitter, reassembler, reordered payloads and pending packets go back to their pools.
    void ReleaseConnectionResources(Connection& connection);

    // Each loop runs as steps on the shared worker pool: a step is one pass, and says how long to
    // wait before the next (none: the loop has ended).
    using NextStep = std::optional<std::chrono::milliseconds>;
    // Where one connect's hole punching has got to.
    struct PunchProgress {
        bool HasWaitedDirectAttempt = false;
        std::uint32_t Attempt = 0;
    };
    NextStep MaintenanceLoopAsync(std::stop_token stopToken);
    NextStep PendingAckLoopAsync(std::stop_token stopToken, int period);
    NextStep NatPunchAsync(std::stop_token stopToken, PunchProgress& progress, const ConnectionPointer& connection,
                           const IPEndPoint& endPoint);
    bool PerformKeepAlive(std::int64_t now, const ConnectionPointer& connection);
    // A connect still waiting for its answer sends its handshake again, once per resend period.
    void ResendUnansweredHandshake(std::int64_t now, const ConnectionPointer& connection);
    void RetransmitReliable(std::int64_t now, const ConnectionPointer& connection);
    void TimeoutAssembledSegments(std::int64_t now, Connection& connection);
    void ResetInboundRateCounters(std::int64_t now, Connection& connection);
    // Takes the connection's queued acknowledgements, oldest first, into `batch`; a connection
    // without a send engine has its queue emptied without sending.
    void SendPendingAcks(Connection& connection, std::vector<TransmissionEngine::AckToSend>& batch,
                         std::shared_ptr<TransmissionEngine>& batchEngine);
    static void FlushAcks(std::vector<TransmissionEngine::AckToSend>& batch,
                          const std::shared_ptr<TransmissionEngine>& engine);
    static ConnectionPointer GetConnectionAndIncreaseIndex(const ConnectionTable::ConnectionList& list,
                                                           int& index);

    void StartLoops(const std::vector<std::shared_ptr<UdpSocket>>& bound, std::stop_token cancellation);
    void ShutdownCore();
    // The loops of the running engine; the rest of the object is shared with them.
    std::shared_ptr<const void> SharedForLoop() { return shared_from_this(); }

    std::shared_ptr<QuorvelConfig> _config;
    const IUtcClock& _clock;
    std::int64_t _connectionKeepAliveTicks = 0;
    std::int64_t _connectionTimeoutTicks = 0;
    std::int64_t _reliableResendTicks = 0;
    std::uint32_t _maximumReliableRetries = 0;
    std::int64_t _segmentAssemblyTimeoutTicks = UnsetSegmentAssemblyTimeoutTicks;
    std::uint32_t _maximumPacketsPerSecond = 0;
    std::uint32_t _maximumBytesPerSecond = 0;
    bool _isAckBatchingEnabled = false;
    bool _isSegmentingEnabled = false;
    std::int32_t _maximumUnsegmentedPayload = 0;
    int _nextMaintenanceConnectionIndex = 0;
    int _nextPendingAckConnectionIndex = 0;

    Diagnostics::Telemetry _telemetry;
    ConnectionTable _connections;
    std::unique_ptr<SecurityProvider> _security;
    Diagnostics::LatencySimulator _latencySimulator;

    std::atomic<bool> _isStarted{false};
    std::atomic<bool> _isDisposed{false};
    // Serialises start, stop and disposal; sends never take it.
    mutable std::mutex _lifecycleLock;
    std::vector<std::shared_ptr<UdpSocket>> _sockets;
    std::vector<std::shared_ptr<IngressEngine>> _ingressEngines;
    std::atomic<std::shared_ptr<TransmissionEngine>> _transmissionEngine;
    std::optional<std::stop_callback<std::function<void()>>> _cancellationLink;

    std::mutex _punchLock;
    std::vector<BackgroundTask> _punchTasks;
    BackgroundTask _maintenanceTask;
    BackgroundTask _pendingAckTask;
    std::atomic<std::chrono::milliseconds> _stopWaitBound{StopWaitBound};
};

}  // namespace QuorvelSocket::Core
