#pragma once

#include "net/transports/reliable_udp/ConcurrentQueue.h"
#include "net/transports/reliable_udp/HeldReliableSends.h"
#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/Packet.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"
#include "platform/netcode/Transport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace QuorvelSocket::Core {
class QuorvelManager;
}

namespace QuorvelSocket::Transport {

class Quorvel;

// What the server and client sides share: the local state in the networking layer's terms,
// applied only on the main thread, the queue library threads post state changes to, the
// running library manager with its settings, and the packet queues between the two threads.
class CommonSocket {
public:
    using LocalConnectionState = Platform::Netcode::LocalConnectionState;

    CommonSocket();
    virtual ~CommonSocket();

    LocalConnectionState GetConnectionState() const { return _connectionState; }
    // No more notifications: the owning transport is being destroyed.
    void Detach() { _transport = nullptr; }
    // Waits at most timeoutMs until a library thread has queued something for the next incoming
    // pass. Tests use it instead of sleeping; false on time-out.
    bool WaitForActivity(int timeoutMs);

    // Literal IPv4 or IPv6 text; empty when it is not one.
    static std::optional<Core::IPAddress> ParseAddress(const std::string& text);
    static std::string EndPointText(const Core::IPEndPoint& endPoint);

    bool HasManager() const { return _manager != nullptr; }
    // The settings the running manager was built with; null while not running.
    const Core::QuorvelConfig* RunningConfig() const { return _runningConfig.get(); }
    // The first local port the library bound (the system's for port 0); 0 while not running.
    std::uint16_t BoundPort() const;
    // How many refused messages a peer may hold before it is disconnected.
    void SetHeldMessageBound(std::size_t bound) { _held.SetBound(bound); }
    std::size_t HeldMessageCount(int connectionId) const { return _held.Count(connectionId); }

protected:
    void SetConnectionState(LocalConnectionState state, bool isServer);
    // Queues a packet for the next outgoing pass; dropped unless started.
    void QueueOutgoing(std::uint8_t channelId, std::span<const std::uint8_t> segment, int connectionId);
    // Hands each packet queued for sending so far to send, then disposes it. Packets queued
    // meanwhile wait for the next pass.
    void DrainOutgoing(const std::function<void(const Packet&)>& send);
    // Empties the local state queue and both packet queues.
    void ClearQueues();
    // A library failure's text for the log.
    static std::string ExceptionText(std::exception_ptr error);
    // From any thread: wakes a test waiting for activity.
    void Signal();
    void ClearActivity();
    static void ClearPacketQueue(ConcurrentQueue<Packet>& queue);
    static void ClearPacketQueue(std::deque<Packet>& queue);
    // The last steps of a side's stop, once its disconnects went out: stops and drops the
    // manager (a failed stop is logged under the side's name) and reports Stopped once.
    void FinishStop(std::unique_ptr<Core::QuorvelManager>& manager, std::string_view side);

    LocalConnectionState _connectionState = LocalConnectionState::Stopped;
    ConcurrentQueue<LocalConnectionState> LocalConnectionStates;
    Core::QuorvelConfig _pendingConfig;
    std::shared_ptr<Core::QuorvelConfig> _runningConfig;
    std::unique_ptr<Core::QuorvelManager> _manager;
    // Filled by library threads, emptied by the incoming pass.
    ConcurrentQueue<Packet> _incomingPackets;
    // Main thread only.
    std::deque<Packet> _outgoingPackets;
    // Main thread only: messages the library refused for backpressure, by connection id.
    HeldReliableSends _held;
    Quorvel* _transport = nullptr;
    // Bumped at every stop; handlers of an older manager carry the old value and are ignored.
    std::atomic<int> _generation{0};

private:
    std::mutex _activityLock;
    std::condition_variable _activitySignal;
    bool _hasActivity = false;
};

}  // namespace QuorvelSocket::Transport
