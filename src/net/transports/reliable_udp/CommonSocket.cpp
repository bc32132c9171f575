/*
 * Provides the queues, state changes, address helpers and shutdown steps that a socket side builds
 * on. Packets to send wait in a plain deque until a pass drains them, while received packets and
 * state changes sit in locked queues. A state takes effect only through SetConnectionState, which
 * also notifies the transport. Stopping ends in FinishStop, which queues Stopped instead of
 * applying it, so the side's next incoming pass must run before the state changes.
 */
#include "net/transports/reliable_udp/CommonSocket.h"

#include "net/transports/reliable_udp/Quorvel.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "platform/engine/Log.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstring>

namespace QuorvelSocket::Transport {

CommonSocket::CommonSocket() = default;

// Out of line: the manager is complete only here.
CommonSocket::~CommonSocket() = default;

bool CommonSocket::WaitForActivity(int timeoutMs) {
    std::unique_lock lock(_activityLock);
    // Returns at once if the flag is already set. The flag is not cleared here, so repeated waits
    // succeed until the next incoming pass.
    return _activitySignal.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [this] { return _hasActivity; });
}

void CommonSocket::Signal() {
    {
        std::lock_guard lock(_activityLock);
        // Changed under the lock, so a waiter cannot miss it between testing the flag and going to
        // sleep.
        _hasActivity = true;
    }
    _activitySignal.notify_all();
}

void CommonSocket::ClearActivity() {
    std::lock_guard lock(_activityLock);
    _hasActivity = false;
}

std::optional<Core::IPAddress> CommonSocket::ParseAddress(const std::string& text) {
    Core::IPAddress address;
    in_addr v4{};
    // Accepts only a complete literal, so a host name ends in the empty result. The bytes are kept
    // in network order.
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        std::memcpy(address.Bytes.data(), &v4, 4);
        return address;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        address.Family = Core::AddressFamily::InterNetworkV6;
        std::memcpy(address.Bytes.data(), &v6, 16);
        return address;
    }
    return std::nullopt;
}

std::string CommonSocket::EndPointText(const Core::IPEndPoint& endPoint) {
    char text[INET6_ADDRSTRLEN] = {};
    if (endPoint.Address.Family == Core::AddressFamily::InterNetwork) {
        inet_ntop(AF_INET, endPoint.Address.Bytes.data(), text, sizeof(text));
        return std::string(text) + ":" + std::to_string(endPoint.Port);
    }
    inet_ntop(AF_INET6, endPoint.Address.Bytes.data(), text, sizeof(text));
    return "[" + std::string(text) + "]:" + std::to_string(endPoint.Port);
}

void CommonSocket::SetConnectionState(LocalConnectionState state, bool isServer) {
    // Repeats are silent, so a Stopped queued twice is raised once.
    if (state == _connectionState) {
        return;
    }
    // Stored before the transport is told, so a handler that asks for the state sees the new one.
    _connectionState = state;
    if (_transport == nullptr) {
        return;
    }
    if (isServer) {
        _transport->RaiseServerConnectionState(state);
    } else {
        _transport->RaiseClientConnectionState(state);
    }
}

std::uint16_t CommonSocket::BoundPort() const {
    if (_manager == nullptr) {
        return 0;
    }
    const auto endPoints = _manager->LocalEndPoints();
    return endPoints.empty() ? 0 : endPoints.front().Port;
}

void CommonSocket::QueueOutgoing(std::uint8_t channelId, std::span<const std::uint8_t> segment,
                                 int connectionId) {
    if (_connectionState != LocalConnectionState::Started) {
        return;
    }
    _outgoingPackets.emplace_back(connectionId, segment, channelId);
}

void CommonSocket::DrainOutgoing(const std::function<void(const Packet&)>& send) {
    // Fixed up front: if three packets wait and sending queues a fourth, this call handles three.
    const std::size_t count = _outgoingPackets.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Taken out of the deque before the callback runs, so the callback may queue more without
        // disturbing this packet.
        Packet packet = std::move(_outgoingPackets.front());
        _outgoingPackets.pop_front();
        send(packet);
        packet.Dispose();
    }
}

void CommonSocket::ClearQueues() {
    _held.Clear();
    LocalConnectionStates.Clear();
    ClearPacketQueue(_incomingPackets);
    ClearPacketQueue(_outgoingPackets);
}

std::string CommonSocket::ExceptionText(std::exception_ptr error) {
    try {
        // Rethrowing is how the stored exception's type is reached; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

void CommonSocket::ClearPacketQueue(ConcurrentQueue<Packet>& queue) {
    // Taken out one by one, because Clear would drop the packets without calling Dispose.
    while (auto packet = queue.TryDequeue()) {
        packet->Dispose();
    }
}

void CommonSocket::ClearPacketQueue(std::deque<Packet>& queue) {
    const std::size_t count = queue.size();
    for (std::size_t i = 0; i < count; ++i) {
        queue.front().Dispose();
        queue.pop_front();
    }
}

void CommonSocket::FinishStop(std::unique_ptr<Core::QuorvelManager>& manager, std::string_view side) {
    if (manager) {
        try {
            manager->StopAsync();
        } catch (const std::exception& failure) {
            // A failed stop is only logged, so the manager is still released and Stopped still
            // queued.
            Platform::Engine::Log::Warning("Quorvel " + std::string(side) + " stop failed: " + failure.what());
        }
    }
    manager.reset();
    // A side already Stopped queues nothing, so stopping an idle socket raises no event.
    if (_connectionState != LocalConnectionState::Stopped) {
        LocalConnectionStates.Enqueue(LocalConnectionState::Stopped);
    }
}

}  // namespace QuorvelSocket::Transport
