#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/eos/EosTypes.h"
#include "platform/eos/NotifyList.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

// Which notifications a registration wants: one local user, and one
// socket or (empty) every socket.
struct P2PNotifyOptions {
    ProductUserId LocalUserId;
    std::optional<SocketId> Socket;
};

struct OnIncomingConnectionRequestInfo {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
};

struct OnPeerConnectionEstablishedInfo {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
    ConnectionEstablishedType ConnectionType = ConnectionEstablishedType::NewConnection;
};

struct OnPeerConnectionInterruptedInfo {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
};

struct OnRemoteConnectionClosedInfo {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
    ConnectionClosedReason Reason = ConnectionClosedReason::Unknown;
};

struct P2PConnectionOptions {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
};

struct SendPacketOptions {
    ProductUserId LocalUserId;
    ProductUserId RemoteUserId;
    SocketId Socket;
    std::uint8_t Channel = 0;
    std::vector<std::uint8_t> Data;
    bool AllowDelayedDelivery = false;
    PacketReliability Reliability = PacketReliability::ReliableOrdered;
    bool DisableAutoAcceptConnection = false;
};

struct ReceivePacketOptions {
    ProductUserId LocalUserId;
    std::size_t MaxDataSizeBytes = 1170;
    // Empty: the next packet of any channel.
    std::optional<std::uint8_t> RequestedChannel;
};

struct ReceivedPacket {
    Result ResultCode = Result::NotFound;
    ProductUserId RemoteUserId;
    SocketId Socket;
    std::uint8_t Channel = 0;
    std::vector<std::uint8_t> Data;
};

struct NextReceivedPacketSize {
    Result ResultCode = Result::NotFound;
    std::size_t SizeBytes = 0;
};

struct PacketQueueInfo {
    std::uint64_t IncomingPacketQueueMaxSizeBytes = 0;
    std::uint64_t IncomingPacketQueueCurrentSizeBytes = 0;
    std::uint64_t IncomingPacketQueueCurrentPacketCount = 0;
};

struct OnQueryNATTypeCompleteInfo {
    Result ResultCode = Result::UnexpectedError;
    Platform::Eos::NATType NATType = Platform::Eos::NATType::Unknown;
};

// Peer-to-peer packets between users, relayed by the services. A
// connection exists once both ends accepted it: the first to accept (or
// to send, unless auto-accept is off) asks, the other is told through a
// connection request. Packets are taken only from peers whose connection
// this platform sees as established; anything else is dropped uncounted.
// A request the far end refuses (closes) ends in a closed notification,
// as does every request still waiting when the services are lost.
class P2PInterface {
public:
    static constexpr std::uint64_t DefaultIncomingQueueMaxSizeBytes = 4 * 1024 * 1024;

    explicit P2PInterface(PlatformCore& core);

    std::uint64_t AddNotifyPeerConnectionRequest(
        const P2PNotifyOptions& options, NotifyList<OnIncomingConnectionRequestInfo>::Handler handler);
    void RemoveNotifyPeerConnectionRequest(std::uint64_t id) { _requests.Remove(id); }
    std::uint64_t AddNotifyPeerConnectionEstablished(
        const P2PNotifyOptions& options, NotifyList<OnPeerConnectionEstablishedInfo>::Handler handler);
    void RemoveNotifyPeerConnectionEstablished(std::uint64_t id) { _established.Remove(id); }
    std::uint64_t AddNotifyPeerConnectionInterrupted(
        const P2PNotifyOptions& options, NotifyList<OnPeerConnectionInterruptedInfo>::Handler handler);
    void RemoveNotifyPeerConnectionInterrupted(std::uint64_t id) { _interrupted.Remove(id); }
    std::uint64_t AddNotifyPeerConnectionClosed(const P2PNotifyOptions& options,
                                                NotifyList<OnRemoteConnectionClosedInfo>::Handler handler);
    void RemoveNotifyPeerConnectionClosed(std::uint64_t id) { _closed.Remove(id); }

    Result AcceptConnection(const P2PConnectionOptions& options);
    Result CloseConnection(const P2PConnectionOptions& options);
    Result CloseConnections(const ProductUserId& localUserId, const SocketId& socket);

    Result SendPacket(const SendPacketOptions& options);
    NextReceivedPacketSize GetNextReceivedPacketSize(const ProductUserId& localUserId,
                                                     std::optional<std::uint8_t> requestedChannel) const;
    ReceivedPacket ReceivePacket(const ReceivePacketOptions& options);
    PacketQueueInfo GetPacketQueueInfo() const;
    void SetIncomingQueueMaxSizeBytes(std::uint64_t maxBytes) { _queueMaxBytes = maxBytes; }

    void QueryNATType(std::function<void(const OnQueryNATTypeCompleteInfo&)> callback);
    // Unknown until a query completed.
    NATType GetNATType() const { return _natType; }

    bool IsEstablished(const ProductUserId& localUserId, const ProductUserId& remoteUserId,
                       const SocketId& socket) const;
    // Packets refused because no accepted connection carried them.
    std::uint64_t DroppedPacketCount() const { return _droppedPackets; }

private:
    using LinkKey = std::tuple<std::string, std::string, std::string>;  // (local, remote, socket)

    struct QueuedPacket {
        ProductUserId LocalUserId;
        ProductUserId RemoteUserId;
        SocketId Socket;
        std::uint8_t Channel = 0;
        std::vector<std::uint8_t> Data;
    };

    static bool Wants(const P2PNotifyOptions& options, const ProductUserId& local, const std::string& socket);
    std::deque<QueuedPacket>::const_iterator FindNext(const ProductUserId& localUserId,
                                                      std::optional<std::uint8_t> channel) const;
    void OnPacket(const nlohmann::json& event);
    void OnLinkEvent(const nlohmann::json& event);
    void Enqueue(QueuedPacket packet);
    // This platform asked for a connection that is not established yet.
    void NoteRequest(const ProductUserId& localUserId, const ProductUserId& remoteUserId, const SocketId& socket);

    PlatformCore& _core;
    std::set<LinkKey> _links;
    std::set<LinkKey> _requested;  // asked for, not established yet
    std::set<LinkKey> _unanswered;  // asked for by the remote, neither accepted nor refused here yet
    std::deque<QueuedPacket> _incoming;
    std::uint64_t _incomingBytes = 0;
    std::uint64_t _queueMaxBytes = DefaultIncomingQueueMaxSizeBytes;
    std::uint64_t _droppedPackets = 0;
    NATType _natType = NATType::Unknown;
    NotifyList<OnIncomingConnectionRequestInfo> _requests;
    NotifyList<OnPeerConnectionEstablishedInfo> _established;
    NotifyList<OnPeerConnectionInterruptedInfo> _interrupted;
    NotifyList<OnRemoteConnectionClosedInfo> _closed;
};

}  // namespace Platform::Eos
