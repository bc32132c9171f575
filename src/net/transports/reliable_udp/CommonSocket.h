#pragma once

#include "net/transports/reliable_udp/ConcurrentQueue.h"
#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/Packet.h"
#include "platform/netcode/Transport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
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
// applied only on the main thread, and the queue library threads post state changes to.
class CommonSocket {
public:
    using LocalConnectionState = Platform::Netcode::LocalConnectionState;

    virtual ~CommonSocket() = default;

    LocalConnectionState GetConnectionState() const { return _connectionState; }
    // No more notifications: the owning transport is being destroyed.
    void Detach() { _transport = nullptr; }
    // Waits at most timeoutMs until a library thread has queued something for the next incoming
    // pass. Tests use it instead of sleeping; false on time-out.
    bool WaitForActivity(int timeoutMs);

    // Literal IPv4 or IPv6 text; empty when it is not one.
    static std::optional<Core::IPAddress> ParseAddress(const std::string& text);
    static std::string EndPointText(const Core::IPEndPoint& endPoint);

protected:
    void SetConnectionState(LocalConnectionState state, bool isServer);
    void Send(std::deque<Packet>& queue, std::uint8_t channelId, std::span<const std::uint8_t> segment,
              int connectionId);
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
    Quorvel* _transport = nullptr;
    // Bumped at every stop; handlers of an older manager carry the old value and are ignored.
    std::atomic<int> _generation{0};

private:
    std::mutex _activityLock;
    std::condition_variable _activitySignal;
    bool _hasActivity = false;
};

}  // namespace QuorvelSocket::Transport
