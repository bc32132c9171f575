#pragma once

#include "net/transports/reliable_udp/QuorvelManagerCore.h"

#include <chrono>
#include <memory>

namespace QuorvelSocket::Core {

// The reliable-UDP library's entry point for one local role. The operations named ...Async
// return once their datagrams are handed to the socket and report failures by throwing; events
// are raised on the library's loop threads. The engine itself is shared with its loops, so this
// handle may be destroyed from anywhere - also right after a handler stopped the engine - and
// no loop touches freed state or calls a handler of the owner's afterwards.
class QuorvelManager {
public:
    using Connection = QuorvelManagerCore::Connection;
    using ConnectionTable = QuorvelManagerCore::ConnectionTable;
    using ConnectionPointer = QuorvelManagerCore::ConnectionPointer;

    inline static const std::string& ViolationReliableExhausted = QuorvelManagerCore::ViolationReliableExhausted;
    static constexpr std::int64_t UnsetSegmentAssemblyTimeoutTicks = QuorvelManagerCore::UnsetSegmentAssemblyTimeoutTicks;
    static constexpr std::int64_t UnsetAckBatchingIntervalTicks = QuorvelManagerCore::UnsetAckBatchingIntervalTicks;
    static constexpr int MaintenancePeriodMilliseconds = QuorvelManagerCore::MaintenancePeriodMilliseconds;
    static constexpr std::chrono::milliseconds StopWaitBound = QuorvelManagerCore::StopWaitBound;

    // Throws as `QuorvelManagerCore`'s constructor does. `clock` must outlive every loop: a loop
    // let go by a stop still reads it until it returns.
    explicit QuorvelManager(std::shared_ptr<QuorvelConfig> config, const IUtcClock* clock = nullptr);
    // Disposes and drops every handler.
    ~QuorvelManager();
    QuorvelManager(const QuorvelManager&) = delete;
    QuorvelManager& operator=(const QuorvelManager&) = delete;

    void StartAsync(std::stop_token cancellation = {}) { _core->StartAsync(cancellation); }
    // Safe from any of the manager's own handlers: that handler's loop is not waited for and ends
    // once the handler returns. Other loops are waited for up to the stop bound.
    void StopAsync() { _core->StopAsync(); }
    ConnectionPointer ConnectAsync(const IPEndPoint& remote) { return _core->ConnectAsync(remote); }
    void SendAsync(const ConnectionPointer& connection, std::span<const std::uint8_t> payload, bool isReliable) {
        _core->SendAsync(connection, payload, isReliable);
    }
    void SendRawAsync(const IPEndPoint& target, std::span<const std::uint8_t> bytes) {
        _core->SendRawAsync(target, bytes);
    }
    void DisconnectAsync(const ConnectionPointer& connection) { _core->DisconnectAsync(connection); }
    void Dispose() { _core->Dispose(); }
    void DisposeAsync() { Dispose(); }
    // The stop's wait for the loops, `StopWaitBound` unless a test shortens it.
    void UseStopWaitBound(std::chrono::milliseconds bound) { _core->UseStopWaitBound(bound); }

    bool IsRunning() const { return _core->IsRunning(); }
    std::vector<IPEndPoint> LocalEndPoints() const { return _core->LocalEndPoints(); }

    const QuorvelConfig& Config() const { return _core->Config(); }
    Diagnostics::Telemetry& Telemetry() { return _core->Telemetry(); }
    ConnectionTable& Connections() { return _core->Connections(); }
    SecurityProvider& Security() { return _core->Security(); }

    void HandleViolation(const IPEndPoint& endPoint, std::uint64_t signature, Events::ViolationReason reason,
                         std::int32_t packetSize, const std::optional<std::string>& details,
                         Events::ViolationAction proposed) {
        _core->HandleViolation(endPoint, signature, reason, packetSize, details, proposed);
    }
    void DisconnectAndBlacklist(const IPEndPoint& endPoint, bool blacklist) {
        _core->DisconnectAndBlacklist(endPoint, blacklist);
    }

private:
    std::shared_ptr<QuorvelManagerCore> _core;

public:
    EventSlot<void(const Events::PacketReceivedEventArgs&)>& PacketReceived;
    EventSlot<void(const Events::PacketSentEventArgs&)>& PacketSent;
    EventSlot<void(const Events::ConnectionEventArgs&)>& ConnectionEstablished;
    EventSlot<void(const Events::ConnectionEventArgs&)>& ConnectionClosed;
    EventSlot<void(const Events::ConnectionFailedEventArgs&)>& ConnectionFailed;
    EventSlot<Events::ViolationAction(const Events::ViolationEventArgs&)>& ViolationDetected;
    EventSlot<void(std::exception_ptr)>& UnhandledException;
    EventSlot<FilterResult(const IPEndPoint&, ByteSegment)>& UnknownPacketReceived;
};

}  // namespace QuorvelSocket::Core
