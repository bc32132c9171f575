/*
 * Runs one reliable-UDP endpoint: binds sockets, starts the loops that receive, maintain
 * connections, batch acknowledgements and punch through NAT, and turns their findings into events.
 * Start, stop and dispose serialize on _lifecycleLock, while caller sends and the maintenance and
 * punch steps load _transmissionEngine, null while stopped, and work on their own shared copy. A
 * loop step does a slice of work and returns the delay to its next run, or nullopt to end.
 * Timeouts, exhausted resends and violations found by ingress meet in HandleViolation, where
 * handlers can override the proposed action.
 */
#include "net/transports/reliable_udp/QuorvelManagerCore.h"

#include "net/transports/reliable_udp/DefaultSignatureProvider.h"
#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/LoopPacing.h"
#include "net/transports/reliable_udp/PacketReassembler.h"
#include "net/transports/reliable_udp/PacketSplitter.h"
#include "net/transports/reliable_udp/PayloadLimits.h"
#include "net/transports/reliable_udp/PooledLoop.h"
#include "net/transports/reliable_udp/PooledShared.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/TransmissionEngine.h"
#include "net/transports/reliable_udp/UdpSocket.h"
#include "net/transports/reliable_udp/WorkerPool.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"

#include <chrono>

namespace QuorvelSocket::Core {
namespace {

using BytePool = Plumwise::Performance::ArrayPool<std::uint8_t>;
using QuorvelSocket::Connections::ConnectionState;
using Events::ConnectionRejectedReason;
using Events::ViolationAction;
using Events::ViolationReason;

// The function-local static is built on first use and lives until program exit, so the reference
// kept in _clock stays valid for loops that outlast a stop.
const IUtcClock& SystemClock() {
    static const SystemUtcClock clock;
    return clock;
}

// Called from the constructor's initialiser list, so a bad config throws before sockets or loops
// exist. The null test comes first because the later tests dereference the pointer.
std::shared_ptr<QuorvelConfig> Checked(std::shared_ptr<QuorvelConfig> config) {
    if (!config) {
        throw ArgumentNullError("config");
    }
    if (config->BindEndPoints.empty()) {
        throw ArgumentError("At least one bind endpoint is required.", "config");
    }
    // The bound is inclusive: 300000 passes and 300001 throws. Zero passes as well and means that
    // incomplete segments do not expire.
    if (config->SegmentAssemblyTimeoutMilliseconds > QuorvelConfig::MaximumSegmentAssemblyTimeoutMilliseconds) {
        throw ArgumentOutOfRangeError("SegmentAssemblyTimeoutMilliseconds",
                                      "SegmentAssemblyTimeoutMilliseconds must not exceed 300000 (5 minutes).");
    }
    return config;
}

// A configured provider stays shared with whoever supplied it; without one, a new default is made
// per call, so managers do not share it.
std::shared_ptr<ISignatureProvider> ProviderOf(const QuorvelConfig& config) {
    if (config.Security->SignatureProvider) {
        return config.Security->SignatureProvider;
    }
    return std::make_shared<DefaultSignatureProvider>();
}

// Named, not a temporary: GCC 12 misreads a temporary empty optional string as uninitialised.
const std::optional<std::string> NoText;

// Widening to 64 bits comes before the multiplication, so a large millisecond setting does not
// wrap in 32 bits.
constexpr std::int64_t ToTicks(std::uint32_t milliseconds) {
    return static_cast<std::int64_t>(milliseconds) * IUtcClock::TicksPerMillisecond;
}

}  // namespace

// Later initialisers dereference _config, so it must be initialised before them. C++ follows the
// declaration order of the members in the class, not the order written here, so moving a
// declaration can break this.
QuorvelManagerCore::QuorvelManagerCore(std::shared_ptr<QuorvelConfig> config, const IUtcClock* clock)
    : _config(Checked(std::move(config))),
      _clock(clock != nullptr ? *clock : SystemClock()),
      _telemetry(_config->EnableTelemetry),
      _connections(_clock),
      _security(std::make_unique<SecurityProvider>(ProviderOf(*_config), _config->Security->MaximumPacketsPerSecond,
                                                   _config->Security->MaximumBytesPerSecond,
                                                   _config->MaximumPacketSize)),
      _latencySimulator(_config->LatencySimulator) {
    // HandleViolation computes blacklist expiry times from _clock, so the security provider has to
    // measure time with the same clock.
    _security->UseClock(&_clock);
    // The settings from here on are copied once into fields; changing the config object after
    // construction does not move these copies.
    _connectionKeepAliveTicks = ToTicks(_config->Connection->KeepAliveIntervalMilliseconds);
    _connectionTimeoutTicks = ToTicks(_config->Connection->TimeoutMilliseconds);
    _reliableResendTicks = ToTicks(_config->Reliable->ResendMilliseconds);
    _maximumReliableRetries = _config->Reliable->MaximumRetries;
    _isSegmentingEnabled = _config->MaximumSegments != QuorvelConfig::DisabledMaximumSegments;
    // With segmentation off or a timeout of 0 the field keeps its unset value, and
    // TimeoutAssembledSegments then returns without expiring anything.
    if (_isSegmentingEnabled && _config->SegmentAssemblyTimeoutMilliseconds != 0) {
        _segmentAssemblyTimeoutTicks = ToTicks(_config->SegmentAssemblyTimeoutMilliseconds);
    }
    _maximumPacketsPerSecond = _config->Security->MaximumPacketsPerSecond;
    _maximumBytesPerSecond = _config->Security->MaximumBytesPerSecond;
    _isAckBatchingEnabled = _config->Reliable->AckBatchingEnabled;
    _maximumUnsegmentedPayload =
        static_cast<std::int32_t>(PayloadLimits::UnsegmentedLimit(_config->MaximumTransmissionUnit));
}

QuorvelManagerCore::~QuorvelManagerCore() { Dispose(); }

std::vector<IPEndPoint> QuorvelManagerCore::LocalEndPoints() const {
    // StartLoops and ShutdownCore change _sockets under this lock. The sockets are asked rather
    // than the config, so endpoints that failed to bind are absent and the result is empty after a
    // stop.
    std::lock_guard lock(_lifecycleLock);
    std::vector<IPEndPoint> endPoints;
    for (const auto& socket : _sockets) {
        endPoints.push_back(socket->LocalEndPoint());
    }
    return endPoints;
}

// ---- lifecycle -------------------------------------------------------------------------------

void QuorvelManagerCore::StartAsync(std::stop_token cancellation) {
    // Bind failures are reported once the lock is released: a handler may stop the manager.
    std::vector<std::pair<IPEndPoint, std::string>> bindFailures;
    bool isBound = false;
    {
        // The lock covers binding and loop start, so two concurrent starts cannot both pass the
        // _isStarted test. A stopped manager may start again; a disposed one may not.
        std::lock_guard lock(_lifecycleLock);
        if (_isStarted.load()) {
            throw InvalidOperationError("Engine is already running.");
        }
        if (_isDisposed.load()) {
            throw ObjectDisposedError("QuorvelManager");
        }
        std::vector<std::shared_ptr<UdpSocket>> bound;
        // One failed endpoint does not end the start. With three endpoints and one SocketError,
        // the manager runs on the other two and reports one ConnectionFailed. Other exception
        // types leave the method and release the sockets bound so far.
        for (const IPEndPoint& endPoint : _config->BindEndPoints) {
            try {
                bound.push_back(std::make_shared<UdpSocket>(endPoint, _config->SocketReceiveBufferBytes,
                                                            _config->SocketSendBufferBytes));
            } catch (const SocketError& error) {
                bindFailures.emplace_back(endPoint, std::string(error.what()));
            }
        }
        isBound = !bound.empty();
        if (isBound) {
            StartLoops(bound, cancellation);
        }
    }
    for (const auto& [endPoint, message] : bindFailures) {
        RaiseConnectionFailed(endPoint, ConnectionRejectedReason::BindFailed, message);
    }
    // Handlers hear of the failures before the throw. Nothing was started and _isStarted is still
    // false, so a later StartAsync may try again.
    if (!isBound) {
        throw InvalidOperationError("Failed to bind any configured endpoints.");
    }
}

// Must be called with _lifecycleLock held and at least one socket in bound. A later socket of the
// same family overwrites an earlier one: with two IPv4 sockets and one IPv6 socket, the engine
// gets the second IPv4 socket, while all three get an ingress loop.
void QuorvelManagerCore::StartLoops(const std::vector<std::shared_ptr<UdpSocket>>& bound,
                                    std::stop_token cancellation) {
    std::shared_ptr<UdpSocket> ipv4;
    std::shared_ptr<UdpSocket> ipv6;
    for (const auto& socket : bound) {
        (socket->Family() == AddressFamily::InterNetwork ? ipv4 : ipv6) = socket;
    }
    // When only IPv6 sockets are bound, this gives the engine a non-null first socket.
    if (!ipv4) {
        ipv4 = bound.front();
    }
    auto engine = std::make_shared<TransmissionEngine>(ipv4, ipv6, *_config, _telemetry, _latencySimulator, _clock);
    _sockets = bound;
    // Published before the loops start, because a maintenance step that finds no engine skips its
    // work on the connection.
    _transmissionEngine.store(engine);
    // The loop lambdas capture a raw this pointer. Handing self to the loops keeps the object
    // alive for one that outlasts the owner's handle.
    const std::shared_ptr<const void> self = SharedForLoop();
    for (const auto& socket : bound) {
        auto ingress = std::make_shared<IngressEngine>(socket, *_config, *_security, _connections, engine,
                                                       _telemetry, _clock, static_cast<IIngressListener&>(*this));
        ingress->StartAsync(self);
        _ingressEngines.push_back(std::move(ingress));
    }
    WorkerPool& pool = WorkerPool::Shared();
    _maintenanceTask = PooledLoop::Start(pool, self, [this](std::stop_token stopToken) {
        return MaintenanceLoopAsync(stopToken);
    });
    if (_isAckBatchingEnabled) {
        // The period is read once, when the loop starts.
        const int period = LoopPacing::AckPeriodMilliseconds(_config->Reliable->AckBatchIntervalMilliseconds);
        _pendingAckTask = PooledLoop::Start(pool, self, [this, period](std::stop_token stopToken) {
            return PendingAckLoopAsync(stopToken, period);
        });
    }
    // The callback may run on a foreign thread, or right here if the token is already cancelled
    // while _lifecycleLock is held. It therefore takes no lock and just signals the loops and
    // closes the sockets; StopAsync or Dispose still has to do the full teardown.
    if (cancellation.stop_possible()) {
        _cancellationLink.emplace(cancellation, std::function<void()>([this] {
                                      _maintenanceTask.RequestStop();
                                      _pendingAckTask.RequestStop();
                                      for (const auto& socket : _sockets) {
                                          socket->Close();
                                      }
                                  }));
    }
    // Set last, so ConnectAsync and RunningEngine refuse callers until the sockets, engine and
    // loops are in place.
    _isStarted.store(true);
}

// Needs _lifecycleLock held, as StopAsync and Dispose do. The order matters: cut off new work,
// close the sockets, signal and wait for the loops, then drop what they were using.
void QuorvelManagerCore::ShutdownCore() {
    // Removed first, so a late cancellation cannot walk _sockets while the list is being cleared
    // below.
    _cancellationLink.reset();
    _transmissionEngine.store(nullptr);
    std::vector<BackgroundTask> punches;
    {
        // The punches are moved out so that the wait below does not hold _punchLock, which
        // ConnectAsync takes to add a punch.
        std::lock_guard lock(_punchLock);
        punches.swap(_punchTasks);
    }
    for (const auto& socket : _sockets) {
        socket->Close();
    }
    // These are plain pointers into the members, _ingressEngines and the local punches, so those
    // containers must stay unchanged until StopAll returns. That is why the clearing comes after
    // it.
    std::vector<BackgroundTask*> loops{&_maintenanceTask, &_pendingAckTask};
    for (auto& ingress : _ingressEngines) {
        ingress->Stop();
        loops.push_back(&ingress->Loop());
    }
    for (auto& punch : punches) {
        loops.push_back(&punch);
    }
    // A loop that called this from one of its handlers, or whose handler still blocks at the
    // bound, is let go: it shares this object and ends on its own.
    BackgroundTask::StopAll(loops, _stopWaitBound.load());
    _ingressEngines.clear();
    _sockets.clear();
}

void QuorvelManagerCore::StopAsync() {
    std::lock_guard lock(_lifecycleLock);
    // A second stop, or one before a start, returns here without touching anything.
    if (!_isStarted.load() || _isDisposed.load()) {
        return;
    }
    _isStarted.store(false);
    ShutdownCore();
}

void QuorvelManagerCore::Dispose() {
    std::lock_guard lock(_lifecycleLock);
    // The exchange lets one call do the teardown; repeated calls, including the one from the
    // destructor, return at once. After an earlier StopAsync the teardown runs again over lists
    // that are already empty.
    if (_isDisposed.exchange(true)) {
        return;
    }
    _isStarted.store(false);
    ShutdownCore();
}

void QuorvelManagerCore::ClearHandlers() {
    PacketReceived.Clear();
    PacketSent.Clear();
    ConnectionEstablished.Clear();
    ConnectionClosed.Clear();
    ConnectionFailed.Clear();
    ViolationDetected.Clear();
    UnhandledException.Clear();
    UnknownPacketReceived.Clear();
}

// ---- caller operations -----------------------------------------------------------------------

std::shared_ptr<TransmissionEngine> QuorvelManagerCore::RunningEngine() const {
    // The engine is loaded once and returned as a shared copy, so a stop on another thread cannot
    // free it during a send. The flags are tested too, because a start publishes the engine before
    // setting _isStarted and a stop clears the flag before the engine.
    std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
    if (!_isStarted.load() || _isDisposed.load() || !engine) {
        throw InvalidOperationError("Engine is not running.");
    }
    return engine;
}

// Sends the first handshake and returns without waiting for an answer; the outcome shows later in
// the connection's State and in events. A blacklisted remote is both reported through
// ConnectionFailed and refused by a throw.
QuorvelManagerCore::ConnectionPointer QuorvelManagerCore::ConnectAsync(const IPEndPoint& remote) {
    std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
    if (!_isStarted.load() || _isDisposed.load() || !engine) {
        throw InvalidOperationError("Engine not started.");
    }
    const std::uint64_t signature = _security->ComputeSignature(&remote, {});
    if (_security->IsBlacklisted(signature)) {
        RaiseConnectionFailed(remote, ConnectionRejectedReason::Blacklisted, NoText);
        throw InvalidOperationError("Remote endpoint is blacklisted.");
    }
    // Looked up before CreateNew, since afterwards the endpoint may lead to the new connection.
    // Inheriting the old one's sent handshakes lets a late answer to an earlier connect still be
    // recognised.
    const ConnectionPointer replaced = _connections.FindByEndPoint(remote);
    ConnectionPointer connection = _connections.CreateNew(remote, signature);
    if (replaced) {
        connection->InheritSentHandshakes(*replaced);
    }
    // Remembered before it leaves: the answer may come back before the send call returns.
    const TransmissionEngine::HandshakePayload handshake = TransmissionEngine::NewHandshakePayload();
    connection->RememberSentHandshake(IngressEngine::HandshakeFingerprint(handshake));
    if (_config->NatTraversal->Mode != NatTraversalMode::FullCone) {
        // Hole punching sends its own handshakes; otherwise the maintenance loop repeats this
        // one until the answer comes or the connect times out.
        connection->SetOpeningHandshake(handshake, _clock.UtcNowTicks());
    }
    engine->SendHandshakeAsync(remote, handshake);
    if (_config->NatTraversal->Mode == NatTraversalMode::FullCone) {
        std::lock_guard lock(_punchLock);
        // Ended punches are dropped as new ones start, so repeated connects do not pile up.
        std::erase_if(_punchTasks, [](const BackgroundTask& punch) { return punch.HasEnded(); });
        // The step function runs once per attempt, so its counters live in a shared object that
        // the lambda carries from one run to the next. The lambda also holds the connection and a
        // copy of the endpoint.
        auto progress = std::make_shared<PunchProgress>();
        _punchTasks.push_back(PooledLoop::Start(
            WorkerPool::Shared(), SharedForLoop(),
            [this, progress, connection, remote](std::stop_token stopToken) {
                return NatPunchAsync(stopToken, *progress, connection, remote);
            }));
    }
    return connection;
}

// Creates the splitter on the first oversized send, so connections with small payloads do not hold
// one.
std::shared_ptr<PacketSplitter> QuorvelManagerCore::GetOrRentSplitter(QuorvelManagerCore::Connection& connection) {
    std::shared_ptr<PacketSplitter> splitter = connection.Splitter();
    if (splitter) {
        return splitter;
    }
    std::shared_ptr<PacketSplitter> rented = RentShared<PacketSplitter>();
    // Initialised before it is installed, so another sender cannot pick up an unconfigured
    // splitter. The return value of InstallSplitter is used instead of rented, because
    // installation decides which one the connection keeps when two senders race.
    rented->Initialize(_config->MaximumTransmissionUnit, _config->MaximumSegments);
    return connection.InstallSplitter(std::move(rented));
}

void QuorvelManagerCore::SendAsync(const ConnectionPointer& connection, std::span<const std::uint8_t> payload,
                               bool isReliable) {
    std::shared_ptr<TransmissionEngine> engine = RunningEngine();
    if (!connection) {
        throw ArgumentNullError("connection");
    }
    const auto length = static_cast<std::int64_t>(payload.size());
    // The limit itself still fits: with a limit of 1200, a payload of 1200 bytes goes out whole
    // and one of 1201 needs segmentation. The two settings tested below can refuse it before
    // anything is sent.
    if (length > _maximumUnsegmentedPayload) {
        if (!_isSegmentingEnabled) {
            throw InvalidOperationError("Payload (" + std::to_string(length) +
                                        " bytes) exceeds the MTU-based limit (" +
                                        std::to_string(_maximumUnsegmentedPayload) +
                                        " bytes). Set MaximumSegments to enable segmentation.");
        }
        if (!isReliable) {
            switch (_config->UnreliableSegmentMode) {
                case UnreliableSegmentMode::Disabled:
                    throw InvalidOperationError("Unreliable payload (" + std::to_string(length) +
                                                " bytes) exceeds the MTU-based limit (" +
                                                std::to_string(_maximumUnsegmentedPayload) +
                                                " bytes). Set UnreliableSegmentMode or reduce payload size.");
                case UnreliableSegmentMode::SegmentReliable:
                    // Changing the parameter itself makes both the segmented send and the
                    // PacketSent event below treat the payload as reliable.
                    isReliable = true;
                    break;
                case UnreliableSegmentMode::SegmentUnreliable:
                    break;
            }
        }
        std::shared_ptr<PacketSplitter> splitter = GetOrRentSplitter(*connection);
        engine->SendSegmentedAsync(*connection, payload, isReliable, *splitter);
    } else if (isReliable) {
        engine->SendReliableUnsegmentedAsync(*connection, payload);
    } else {
        engine->SendUnreliableUnsegmentedAsync(*connection, payload);
    }
    // Reached after the engine call returned, so a send that throws raises no event. The segment
    // points at the caller's bytes without copying them, so a handler that keeps the data must
    // copy it. The const_cast just fits the segment type.
    PacketSent.RaiseToEach(Events::PacketSentEventArgs{
        connection->RemoteEndPoint(),
        ByteSegment{const_cast<std::uint8_t*>(payload.data()), 0, static_cast<int>(payload.size())},
        isReliable});
}

void QuorvelManagerCore::SendRawAsync(const IPEndPoint& target, std::span<const std::uint8_t> bytes) {
    // Bypasses connections: no sequence, no resend and no PacketSent event. It throws when the
    // engine is not running.
    RunningEngine()->SendRawAsync(bytes, target);
}

// Shared by the local disconnect and the kick path. The connection gives back its segmenters and
// reorder buffer and drops reliable packets still waiting for acknowledgement, so those are not
// resent.
void QuorvelManagerCore::ReleaseConnectionResources(QuorvelManagerCore::Connection& connection) {
    connection.ReturnSegmenters();
    connection.ReturnReorderBufferToPool();
    connection.DrainPendingReliableQueue();
}

void QuorvelManagerCore::DisconnectAsync(const ConnectionPointer& connection) {
    if (!connection) {
        throw ArgumentNullError("connection");
    }
    // With the engine stopped no disconnect message goes out, but the local cleanup and the closed
    // event still happen. The message has to precede the cleanup, which takes the connection's
    // buffers away.
    if (std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load()) {
        engine->SendDisconnectAsync(*connection);
    }
    ReleaseConnectionResources(*connection);
    connection->State.store(ConnectionState::Disconnected);
    // A newer connection to the same endpoint may have taken the table entry; comparing the
    // pointers keeps it from being removed in place of this one.
    if (_connections.FindByEndPoint(connection->RemoteEndPoint()) == connection) {
        _connections.Remove(connection->RemoteEndPoint());
    }
    RaiseConnectionClosed(connection);
}

// ---- violations ------------------------------------------------------------------------------

void QuorvelManagerCore::HandleViolation(const IPEndPoint& endPoint, std::uint64_t signature,
                                     ViolationReason reason, std::int32_t packetSize,
                                     const std::optional<std::string>& details, ViolationAction proposed) {
    Events::ViolationEventArgs args;
    args.EndPoint = endPoint;
    args.Signature = signature;
    args.Reason = reason;
    // Looked up before handlers run, so they can see the connection a kick would close. It is null
    // for strangers and for a timed-out connection that has already left the table.
    args.Connection = _connections.FindByEndPoint(endPoint);
    args.PacketSize = packetSize;
    args.Details = details;
    args.Action = proposed;
    ViolationAction action = proposed;
    if (const auto handlers = ViolationDetected.Snapshot()) {
        try {
            // The last handler decides. If Kick is proposed and two handlers answer Ignore and
            // then Drop, the result is Drop; if the second throws instead, the earlier Ignore is
            // discarded and the result is Kick.
            for (const auto& handler : *handlers) {
                action = handler.second(args);
            }
        } catch (...) {
            action = proposed;
        }
    }
    try {
        switch (action) {
            case ViolationAction::Ignore:
            case ViolationAction::Drop:
                return;
            case ViolationAction::Kick:
                DisconnectAndBlacklist(endPoint, false);
                return;
            case ViolationAction::KickAndBlacklist:
                if (signature != SecurityProvider::UnsetSignature) {
                    // Timeout is exempt from the stranger rule because PerformKeepAlive removes
                    // the connection before reporting it, so a null connection there does not mean
                    // an unknown sender.
                    if (!args.Connection && reason != ViolationReason::Timeout) {
                        // A datagram from an endpoint without a connection proves nothing about
                        // who sent it: the source may be forged to shut an honest peer out.
                        _security->AddToBlacklistUntil(
                            signature, _clock.UtcNowTicks() +
                                           ToTicks(_config->Security->StrangerBlacklistMilliseconds));
                    } else {
                        _security->AddToBlacklist(signature);
                    }
                }
                // Passes false because the signature supplied by the caller was handled above.
                // Passing true would add a second one computed from the endpoint alone.
                DisconnectAndBlacklist(endPoint, false);
                return;
        }
    } catch (...) {
        // The action is best effort; the violation has been reported.
    }
}

void QuorvelManagerCore::DisconnectAndBlacklist(const IPEndPoint& endPoint, bool blacklist) {
    // The event depends on Remove returning a connection, so kicking an endpoint that has none
    // raises no closed event. Resources and state are settled before handlers run.
    if (ConnectionPointer removed = _connections.Remove(endPoint)) {
        ReleaseConnectionResources(*removed);
        removed->State.store(ConnectionState::Disconnected);
        RaiseConnectionClosed(removed);
    }
    if (blacklist) {
        // Computed from the endpoint with no packet data, the same inputs ConnectAsync uses for
        // its blacklist test.
        _security->AddToBlacklist(_security->ComputeSignature(&endPoint, {}));
    }
}

// ---- events ----------------------------------------------------------------------------------

void QuorvelManagerCore::RaiseConnectionFailed(const IPEndPoint& endPoint, ConnectionRejectedReason reason,
                                           const std::optional<std::string>& message) {
    ConnectionFailed.RaiseToEach(Events::ConnectionFailedEventArgs{endPoint, reason, message});
}

void QuorvelManagerCore::RaiseConnectionClosed(const ConnectionPointer& connection) {
    ConnectionClosed.RaiseToEach(Events::ConnectionEventArgs{connection});
}

// Returns false when a handler itself throws, which the maintenance and acknowledgement loops take
// as the signal to end. With no handler registered it returns true and they carry on.
bool QuorvelManagerCore::ReportUnhandled(std::exception_ptr error) {
    try {
        OnUnhandledException(error);
        return true;
    } catch (...) {
        return false;
    }
}

void QuorvelManagerCore::OnPayloadDelivered(const ConnectionPointer& connection, DeliveredPayload& payload) {
    // A handler's exception is held back until the rented array has been returned, then rethrown
    // to the ingress side. Handlers after the failing one are not called. Since the array goes
    // back to the pool, a handler must copy payload bytes it wants to keep.
    std::exception_ptr failure;
    if (const auto handlers = PacketReceived.Snapshot()) {
        const Events::PacketReceivedEventArgs args{connection, payload.Payload, payload.IsReliable};
        try {
            for (const auto& handler : *handlers) {
                handler.second(args);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Only arrays rented for this delivery go back; a view belongs to the receive loop.
    if (payload.IsRented) {
        BytePool::Shared().Return(std::move(payload.RentedArray));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void QuorvelManagerCore::OnConnectionEstablished(const ConnectionPointer& connection) {
    ConnectionEstablished.RaiseToEach(Events::ConnectionEventArgs{connection});
}

void QuorvelManagerCore::OnConnectionClosed(const ConnectionPointer& connection) { RaiseConnectionClosed(connection); }

void QuorvelManagerCore::OnConnectionFailed(const IPEndPoint& endPoint, ConnectionRejectedReason reason,
                                        const std::optional<std::string>& message) {
    RaiseConnectionFailed(endPoint, reason, message);
}

void QuorvelManagerCore::OnViolation(const IPEndPoint& endPoint, std::uint64_t signature, ViolationReason reason,
                                 std::int32_t packetSize, const std::optional<std::string>& details,
                                 ViolationAction proposed) {
    HandleViolation(endPoint, signature, reason, packetSize, details, proposed);
}

void QuorvelManagerCore::OnUnhandledException(std::exception_ptr error) {
    if (const auto handlers = UnhandledException.Snapshot()) {
        for (const auto& handler : *handlers) {
            handler.second(error);
        }
    }
}

FilterResult QuorvelManagerCore::OnUnknownPacket(const IPEndPoint& source, ByteSegment datagram) {
    const auto handlers = UnknownPacketReceived.Snapshot();
    if (!handlers) {
        return FilterResult::Allowed;
    }
    // As with violations, the last handler's answer counts. An exception is reported and the
    // result becomes Allowed, the same as when nobody listens.
    try {
        FilterResult result = FilterResult::Allowed;
        for (const auto& handler : *handlers) {
            result = handler.second(source, datagram);
        }
        return result;
    } catch (...) {
        ReportUnhandled(std::current_exception());
        return FilterResult::Allowed;
    }
}

// ---- background loops ------------------------------------------------------------------------

QuorvelManagerCore::ConnectionPointer QuorvelManagerCore::GetConnectionAndIncreaseIndex(
    const ConnectionTable::ConnectionList& list, int& index) {
    // Needs a non-empty list; both loops return early on a count of 0. The cursor outlives the
    // list it came from, so it can lie past the end once connections have gone: index 7 with 5
    // entries wraps to 0, serves entry 0 and leaves 1.
    if (index >= static_cast<int>(list.size())) {
        index = 0;
    }
    return list[static_cast<std::size_t>(index++)];
}

QuorvelManagerCore::NextStep QuorvelManagerCore::MaintenanceLoopAsync(std::stop_token stopToken) {
    if (stopToken.stop_requested()) {
        return std::nullopt;
    }
    const auto list = _connections.Connections();
    const int count = static_cast<int>(list->size());
    if (count == 0) {
        return std::chrono::milliseconds(MaintenancePeriodMilliseconds);
    }
    // A pass serves a share of the list and the cursor resumes there next time, spreading the work
    // over the period. The whole pass uses one time reading.
    const int perPass = LoopPacing::ConnectionsPerPass(count, MaintenancePeriodMilliseconds);
    const std::int64_t now = _clock.UtcNowTicks();
    try {
        // A handler may stop the manager mid-pass; the rest of the pass is left undone.
        for (int handled = 0; handled < perPass && !stopToken.stop_requested(); ++handled) {
            const ConnectionPointer connection = GetConnectionAndIncreaseIndex(*list, _nextMaintenanceConnectionIndex);
            // False means the connection is gone or the engine is stopped, so the remaining steps
            // are skipped. The keep-alive check runs first so that a connection which has just
            // timed out is not sent resends.
            if (PerformKeepAlive(now, connection)) {
                ResendUnansweredHandshake(now, connection);
                RetransmitReliable(now, connection);
                TimeoutAssembledSegments(now, *connection);
                ResetInboundRateCounters(now, *connection);
            }
        }
    } catch (...) {
        // An exception abandons the rest of this pass, not the loop: the cursor has already moved
        // on, so the next pass starts behind the connection that failed.
        if (!ReportUnhandled(std::current_exception())) {
            return std::nullopt;
        }
    }
    return std::chrono::milliseconds(LoopPacing::WaitMilliseconds(count, MaintenancePeriodMilliseconds));
}

void QuorvelManagerCore::ResendUnansweredHandshake(std::int64_t now, const ConnectionPointer& connection) {
    if (connection->State.load() != ConnectionState::Pending) {
        return;
    }
    const std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
    const std::int64_t interval =
        static_cast<std::int64_t>(_config->Reliable->ResendMilliseconds) * IUtcClock::TicksPerMillisecond;
    // Repeats the stored payload unchanged, so the fingerprint remembered in ConnectAsync still
    // fits the answer. Full-cone connects store none here, as NatPunchAsync sends theirs.
    const std::optional<std::vector<std::uint8_t>> handshake =
        connection->TakeDueOpeningHandshake(now, interval);
    // The size test protects the copy below, which writes into a fixed-size array.
    if (!engine || !handshake || handshake->size() != TransmissionEngine::HandshakeRandomSize) {
        return;
    }
    TransmissionEngine::HandshakePayload payload{};
    std::copy(handshake->begin(), handshake->end(), payload.begin());
    engine->SendHandshakeAsync(connection->RemoteEndPoint(), payload);
}

bool QuorvelManagerCore::PerformKeepAlive(std::int64_t now, const ConnectionPointer& connection) {
    const std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
    if (!engine || connection->State.load() == ConnectionState::Disconnected) {
        return false;
    }
    const std::int64_t lastReceived = connection->LastReceivedTicks.load();
    // The value is signed because a datagram can arrive after now was read; the resulting negative
    // silence simply counts as a live connection.
    const std::int64_t silence = now - lastReceived;
    if (silence > _connectionTimeoutTicks) {
        // The state changes before the handlers run, so they see a disconnected connection. As in
        // DisconnectAsync, the table entry is removed only if it still belongs to this connection.
        connection->State.store(ConnectionState::Disconnected);
        if (_connections.FindByEndPoint(connection->RemoteEndPoint()) == connection) {
            _connections.Remove(connection->RemoteEndPoint());
        }
        connection->ReturnReorderBufferToPool();
        connection->DrainPendingReliableQueue();
        RaiseConnectionClosed(connection);
        // When the table entry was this connection, it is gone by now, so the default Kick finds
        // nothing to close and the closed event is not raised twice.
        HandleViolation(connection->RemoteEndPoint(), connection->Signature(), ViolationReason::Timeout, 0,
                        NoText, ViolationAction::Kick);
        return false;
    }
    if (silence < _connectionKeepAliveTicks) {
        connection->UnansweredKeepAlives.store(0);
        return true;
    }
    const std::int32_t unanswered = connection->UnansweredKeepAlives.load();
    const std::int64_t lastSent = connection->LastKeepAliveSentTicks.load();
    // The gap doubles with each unanswered keep-alive and stops at eight intervals. With an
    // interval of 1000 ms and a silent peer, keep-alives go out at about 1000, 2000, 4000, 8000
    // and 16000 ms of silence, then every 8000 ms until the timeout.
    const std::int64_t backoff = _connectionKeepAliveTicks << std::min(unanswered, 3);
    if (now - lastSent >= backoff) {
        // The previous keep-alive counts as unanswered if nothing has arrived since it was sent.
        // The first one has no predecessor, so the count starts at 0.
        connection->UnansweredKeepAlives.store(lastSent > 0 && lastReceived < lastSent ? unanswered + 1 : 0);
        connection->LastKeepAliveSentTicks.store(now);
        try {
            engine->SendKeepAliveAsync(*connection);
        } catch (...) {
            // Not awaited: the next visit tries again.
        }
    }
    return true;
}

void QuorvelManagerCore::RetransmitReliable(std::int64_t now, const ConnectionPointer& connection) {
    const std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
    if (!engine || connection->State.load() != ConnectionState::Connected) {
        return;
    }
    for (auto& [sequence, record] : connection->PendingSnapshot()) {
        if (now - record->SentTicks.load() < _reliableResendTicks) {
            continue;
        }
        // With a maximum of 3 and a resend time of 100 ms, a packet sent at 0 is resent at about
        // 100, 200 and 300 ms, then declared lost at about 400. A maximum of 0 declares it lost
        // the first time it is due.
        if (static_cast<std::uint32_t>(record->Retries.load()) < _maximumReliableRetries) {
            // Time and count are updated before sending, so a send that throws uses up a retry and
            // waits a full resend interval. A segmented message is resent with all its segments.
            record->SentTicks.store(now);
            record->Retries.fetch_add(1);
            _telemetry.OnReliableResend();
            try {
                for (const ByteSegment& datagram : record->Segments()) {
                    engine->SendRawAsync(AsSpan(datagram), connection->RemoteEndPoint());
                }
            } catch (...) {
                // Not awaited: the next resend tries again.
            }
            continue;
        }
        // Taken out of the pending set before handlers run, so this packet is not reported as
        // exhausted again even if a handler chooses to ignore the violation.
        std::shared_ptr<QuorvelSocket::Connections::PendingReliable> taken = connection->TakePendingReliable(sequence);
        QuorvelManagerCore::Connection::ReleasePendingReliable(taken);
        _telemetry.OnLost();
        HandleViolation(connection->RemoteEndPoint(), connection->Signature(), ViolationReason::ReliableExhausted,
                        0, ViolationReliableExhausted, ViolationAction::Kick);
        // The default Kick has drained the queue by now, which makes the rest of the snapshot
        // stale. If a handler kept the connection, its other packets get their turn on the next
        // visit.
        return;
    }
}

void QuorvelManagerCore::TimeoutAssembledSegments(std::int64_t now, QuorvelManagerCore::Connection& connection) {
    if (_segmentAssemblyTimeoutTicks == UnsetSegmentAssemblyTimeoutTicks) {
        return;
    }
    if (const auto reassembler = connection.Reassembler()) {
        reassembler->RemoveExpiredSegments(now, _segmentAssemblyTimeoutTicks);
    }
}

void QuorvelManagerCore::ResetInboundRateCounters(std::int64_t now, QuorvelManagerCore::Connection& connection) {
    // Zero means no limit, so with both limits at 0 there are no counters worth resetting.
    if (_maximumPacketsPerSecond != 0 || _maximumBytesPerSecond != 0) {
        connection.ResetInboundRateCounters(now);
    }
}

void QuorvelManagerCore::SendPendingAcks(QuorvelManagerCore::Connection& connection,
                                         std::vector<TransmissionEngine::AckToSend>& batch,
                                         std::shared_ptr<TransmissionEngine>& batchEngine) {
    const std::shared_ptr<TransmissionEngine> engine = connection.TransmissionEngine();
    // A batch leaves through a single engine. If connections A and B use one engine and C another,
    // the acknowledgements of A and B are flushed when C is reached, before C's are added.
    if (engine && engine != batchEngine) {
        FlushAcks(batch, batchEngine);
        batchEngine = engine;
    }
    // The queue is emptied even when the connection has no engine; those acknowledgements are then
    // dropped instead of piling up.
    while (const std::optional<std::uint16_t> sequence = connection.TryDequeuePendingAck()) {
        if (engine) {
            batch.push_back(TransmissionEngine::AckToSend{connection.RemoteEndPoint(), *sequence});
        }
    }
}

void QuorvelManagerCore::FlushAcks(std::vector<TransmissionEngine::AckToSend>& batch,
                                   const std::shared_ptr<TransmissionEngine>& engine) {
    // The batch is cleared whether or not it was sent, so the caller can go on filling the same
    // vector.
    if (engine && !batch.empty()) {
        // Not awaited: a lost acknowledgement makes the peer resend and is sent again.
        engine->SendAcksAsync(batch);
    }
    batch.clear();
}

QuorvelManagerCore::NextStep QuorvelManagerCore::PendingAckLoopAsync(std::stop_token stopToken, int period) {
    if (stopToken.stop_requested()) {
        return std::nullopt;
    }
    const auto list = _connections.Connections();
    const int count = static_cast<int>(list->size());
    if (count == 0) {
        return std::chrono::milliseconds(period);
    }
    // This loop has its own cursor, so its pace is independent of maintenance. With few
    // connections the share keeps a pass short, and no user handler runs unless something throws.
    const int perPass = LoopPacing::ConnectionsPerPass(count, period);
    // The pass's acknowledgements leave together, in the order they were taken.
    std::vector<TransmissionEngine::AckToSend> batch;
    std::shared_ptr<TransmissionEngine> batchEngine;
    try {
        for (int handled = 0; handled < perPass; ++handled) {
            SendPendingAcks(*GetConnectionAndIncreaseIndex(*list, _nextPendingAckConnectionIndex), batch,
                            batchEngine);
        }
        FlushAcks(batch, batchEngine);
    } catch (...) {
        // Acknowledgements already taken from their queues are lost with the batch if something
        // throws; the peer's resend brings them back.
        if (!ReportUnhandled(std::current_exception())) {
            return std::nullopt;
        }
    }
    return std::chrono::milliseconds(LoopPacing::WaitMilliseconds(count, period));
}

// A small state machine run once per delay. With a direct wait of 500 ms, an interval of 200 ms
// and three attempts, the first run just waits, and the runs at about 500, 700 and 900 ms each
// send probes and a handshake while the connection stays pending.
QuorvelManagerCore::NextStep QuorvelManagerCore::NatPunchAsync(std::stop_token stopToken, PunchProgress& progress,
                                                               const ConnectionPointer& connection,
                                                               const IPEndPoint& endPoint) {
    if (stopToken.stop_requested()) {
        return std::nullopt;
    }
    try {
        const NatTraversalConfig& nat = *_config->NatTraversal;
        if (!progress.HasWaitedDirectAttempt) {
            if (nat.Mode != NatTraversalMode::FullCone) {
                return std::nullopt;
            }
            progress.HasWaitedDirectAttempt = true;
            return std::chrono::milliseconds(nat.FullCone->DirectAttemptMilliseconds);
        }
        // If the direct attempt has already settled the connection, the punch ends without a
        // failure event. This matters by itself when MaximumAttempts is 0, because the block below
        // is then skipped.
        if (progress.Attempt == 0 && connection->State.load() != ConnectionState::Pending) {
            return std::nullopt;
        }
        if (progress.Attempt < nat.MaximumAttempts) {
            if (connection->State.load() != ConnectionState::Pending) {
                return std::nullopt;
            }
            // Loaded anew on each attempt, since a stop during the delay sets it to null.
            const std::shared_ptr<TransmissionEngine> engine = _transmissionEngine.load();
            if (!engine) {
                return std::nullopt;
            }
            for (std::uint32_t probe = 0; probe < nat.ProbeCount; ++probe) {
                engine->SendNatProbeAsync(endPoint);
            }
            // Each attempt uses a fresh handshake and remembers its fingerprint before sending, so
            // an answer that returns at once can be matched.
            const TransmissionEngine::HandshakePayload handshake = TransmissionEngine::NewHandshakePayload();
            connection->RememberSentHandshake(IngressEngine::HandshakeFingerprint(handshake));
            engine->SendHandshakeAsync(endPoint, handshake);
            progress.Attempt += 1;
            if (progress.Attempt < nat.MaximumAttempts) {
                return std::chrono::milliseconds(nat.IntervalMilliseconds);
            }
        }
        if (connection->State.load() != ConnectionState::Connected) {
            RaiseConnectionFailed(endPoint, ConnectionRejectedReason::NatTraversalFailed, NoText);
        }
    } catch (const SocketError&) {
        // The socket went with a stop.
    } catch (...) {
        // The result is ignored because the punch ends here in either case.
        ReportUnhandled(std::current_exception());
    }
    return std::nullopt;
}

}  // namespace QuorvelSocket::Core
