#include "platform/eos/P2PInterface.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/engine/Log.h"
#include "platform/eos/P2PRules.h"
#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

namespace {

template <typename Info>
typename NotifyList<Info>::Handler Filtered(const P2PNotifyOptions& options,
                                            typename NotifyList<Info>::Handler handler) {
    return [options, handler](const Info& info) {
        const bool userMatches = info.LocalUserId == options.LocalUserId;
        const bool socketMatches = !options.Socket || options.Socket->SocketName == info.Socket.SocketName;
        if (userMatches && socketMatches) {
            handler(info);
        }
    };
}

Result CheckConnection(const P2PConnectionOptions& options) {
    if (!options.LocalUserId.IsValid() || !options.RemoteUserId.IsValid() ||
        options.LocalUserId == options.RemoteUserId) {
        return Result::InvalidUser;
    }
    if (!P2PRules::IsValidSocketName(options.Socket.SocketName)) {
        return Result::InvalidParameters;
    }
    return Result::Success;
}

json ConnectionBody(const P2PConnectionOptions& options) {
    return {{"localUserId", options.LocalUserId.ToString()},
            {"remoteUserId", options.RemoteUserId.ToString()},
            {"socket", options.Socket.SocketName}};
}

}  // namespace

P2PInterface::P2PInterface(PlatformCore& core) : _core(core) {
    _core.OnEvent("p2p.packet", [this](const json& event) { OnPacket(event); });
    for (const char* name : {"p2p.request", "p2p.established", "p2p.interrupted", "p2p.closed"}) {
        _core.OnEvent(name, [this](const json& event) { OnLinkEvent(event); });
    }
    // Without the services every connection ends, and so does every request
    // still waiting for its far end: neither can be answered any more.
    _core.OnEvent("backend.lost", [this](const json&) {
        std::set<LinkKey> links;
        links.swap(_links);
        links.merge(_requested);
        _requested.clear();
        _unanswered.clear();
        for (const auto& [local, remote, socket] : links) {
            _closed.Raise("a connection closed handler",
                          {ProductUserId::FromString(local), ProductUserId::FromString(remote),
                           SocketId{socket}, ConnectionClosedReason::ConnectionClosed});
        }
    });
}

std::uint64_t P2PInterface::AddNotifyPeerConnectionRequest(
    const P2PNotifyOptions& options, NotifyList<OnIncomingConnectionRequestInfo>::Handler handler) {
    const NotifyList<OnIncomingConnectionRequestInfo>::Handler filtered =
        Filtered<OnIncomingConnectionRequestInfo>(options, std::move(handler));
    const std::uint64_t id = _requests.Add(filtered);
    // A remote that asked before anyone here listened is still waiting for an answer: the new
    // listener hears that request on the next tick, as if it had just arrived.
    std::vector<OnIncomingConnectionRequestInfo> waiting;
    // (The filter of the listener's options picks its own among them.)
    for (const auto& [local, remote, socket] : _unanswered) {
        waiting.push_back(
            {ProductUserId::FromString(local), ProductUserId::FromString(remote), SocketId{socket}});
    }
    if (!waiting.empty()) {
        _core.Defer([this, id, filtered, waiting] {
            for (const OnIncomingConnectionRequestInfo& info : waiting) {
                const LinkKey link{info.LocalUserId.ToString(), info.RemoteUserId.ToString(),
                                   info.Socket.SocketName};
                if (_requests.Contains(id) && _unanswered.count(link) != 0) {
                    PlatformCore::Guarded("a connection request handler", [&] { filtered(info); });
                }
            }
        });
    }
    return id;
}

std::uint64_t P2PInterface::AddNotifyPeerConnectionEstablished(
    const P2PNotifyOptions& options, NotifyList<OnPeerConnectionEstablishedInfo>::Handler handler) {
    return _established.Add(Filtered<OnPeerConnectionEstablishedInfo>(options, std::move(handler)));
}

std::uint64_t P2PInterface::AddNotifyPeerConnectionInterrupted(
    const P2PNotifyOptions& options, NotifyList<OnPeerConnectionInterruptedInfo>::Handler handler) {
    return _interrupted.Add(Filtered<OnPeerConnectionInterruptedInfo>(options, std::move(handler)));
}

std::uint64_t P2PInterface::AddNotifyPeerConnectionClosed(
    const P2PNotifyOptions& options, NotifyList<OnRemoteConnectionClosedInfo>::Handler handler) {
    return _closed.Add(Filtered<OnRemoteConnectionClosedInfo>(options, std::move(handler)));
}

Result P2PInterface::AcceptConnection(const P2PConnectionOptions& options) {
    const Result check = CheckConnection(options);
    if (check != Result::Success) {
        return check;
    }
    if (!_core.SendOneWay("p2p.accept", ConnectionBody(options))) {
        return Result::NoConnection;
    }
    _unanswered.erase(
        {options.LocalUserId.ToString(), options.RemoteUserId.ToString(), options.Socket.SocketName});
    NoteRequest(options.LocalUserId, options.RemoteUserId, options.Socket);
    return Result::Success;
}

Result P2PInterface::CloseConnection(const P2PConnectionOptions& options) {
    const Result check = CheckConnection(options);
    if (check != Result::Success) {
        return check;
    }
    const LinkKey link{options.LocalUserId.ToString(), options.RemoteUserId.ToString(),
                       options.Socket.SocketName};
    _links.erase(link);
    _requested.erase(link);
    _unanswered.erase(link);
    if (!_core.SendOneWay("p2p.close", ConnectionBody(options))) {
        return Result::NoConnection;
    }
    return Result::Success;
}

Result P2PInterface::CloseConnections(const ProductUserId& localUserId, const SocketId& socket) {
    if (!localUserId.IsValid()) {
        return Result::InvalidUser;
    }
    if (!P2PRules::IsValidSocketName(socket.SocketName)) {
        return Result::InvalidParameters;
    }
    const auto ofUserOnSocket = [&](const LinkKey& link) {
        return std::get<0>(link) == localUserId.ToString() && std::get<2>(link) == socket.SocketName;
    };
    std::erase_if(_links, ofUserOnSocket);
    std::erase_if(_requested, ofUserOnSocket);
    std::erase_if(_unanswered, ofUserOnSocket);
    if (!_core.SendOneWay("p2p.closeAll",
                          {{"localUserId", localUserId.ToString()}, {"socket", socket.SocketName}})) {
        return Result::NoConnection;
    }
    return Result::Success;
}

Result P2PInterface::SendPacket(const SendPacketOptions& options) {
    const Result check = CheckConnection({options.LocalUserId, options.RemoteUserId, options.Socket});
    if (check != Result::Success) {
        return check;
    }
    if (!P2PRules::IsValidPacketSize(options.Data.size())) {
        return Result::InvalidParameters;
    }
    const bool established = IsEstablished(options.LocalUserId, options.RemoteUserId, options.Socket);
    if (!established && options.DisableAutoAcceptConnection) {
        return Result::InvalidState;
    }
    json body = ConnectionBody({options.LocalUserId, options.RemoteUserId, options.Socket});
    body["channel"] = options.Channel;
    body["reliability"] = static_cast<int>(options.Reliability);
    body["allowDelayedDelivery"] = options.AllowDelayedDelivery;
    body["data"] = Crypto::Base64::Encode(options.Data);
    if (!_core.SendOneWay("p2p.send", std::move(body))) {
        return Result::NoConnection;
    }
    if (!established) {
        NoteRequest(options.LocalUserId, options.RemoteUserId, options.Socket);
    }
    return Result::Success;
}

std::deque<P2PInterface::QueuedPacket>::const_iterator P2PInterface::FindNext(
    const ProductUserId& localUserId, std::optional<std::uint8_t> channel) const {
    for (auto it = _incoming.begin(); it != _incoming.end(); ++it) {
        if (it->LocalUserId == localUserId && (!channel || *channel == it->Channel)) {
            return it;
        }
    }
    return _incoming.end();
}

NextReceivedPacketSize P2PInterface::GetNextReceivedPacketSize(
    const ProductUserId& localUserId, std::optional<std::uint8_t> requestedChannel) const {
    const auto next = FindNext(localUserId, requestedChannel);
    if (next == _incoming.end()) {
        return {Result::NotFound, 0};
    }
    return {Result::Success, next->Data.size()};
}

ReceivedPacket P2PInterface::ReceivePacket(const ReceivePacketOptions& options) {
    const auto next = FindNext(options.LocalUserId, options.RequestedChannel);
    if (next == _incoming.end()) {
        return {};
    }
    // A buffer too small for the packet gets it cut, as a receive into a
    // fixed buffer would; the packet is taken from the queue either way.
    ReceivedPacket packet{Result::Success, next->RemoteUserId, next->Socket, next->Channel, next->Data};
    if (packet.Data.size() > options.MaxDataSizeBytes) {
        packet.Data.resize(options.MaxDataSizeBytes);
    }
    _incomingBytes -= next->Data.size();
    _incoming.erase(next);
    return packet;
}

PacketQueueInfo P2PInterface::GetPacketQueueInfo() const {
    return {_queueMaxBytes, _incomingBytes, _incoming.size()};
}

void P2PInterface::QueryNATType(std::function<void(const OnQueryNATTypeCompleteInfo&)> callback) {
    // Every back end relays over loopback or in memory: nothing filters.
    _core.Defer([this, callback] {
        _natType = NATType::Open;
        callback({Result::Success, _natType});
    });
}

void P2PInterface::NoteRequest(const ProductUserId& localUserId, const ProductUserId& remoteUserId,
                               const SocketId& socket) {
    LinkKey link{localUserId.ToString(), remoteUserId.ToString(), socket.SocketName};
    if (_links.count(link) == 0) {
        _requested.insert(std::move(link));
    }
}

bool P2PInterface::IsEstablished(const ProductUserId& localUserId, const ProductUserId& remoteUserId,
                                 const SocketId& socket) const {
    return _links.count({localUserId.ToString(), remoteUserId.ToString(), socket.SocketName}) != 0;
}

void P2PInterface::OnPacket(const json& event) {
    QueuedPacket packet;
    packet.LocalUserId = ProductUserId::FromString(event.value("localUserId", std::string()));
    packet.RemoteUserId = ProductUserId::FromString(event.value("remoteUserId", std::string()));
    packet.Socket.SocketName = event.value("socket", std::string());
    const int channel = event.value("channel", -1);
    std::optional<Crypto::Bytes> data = Crypto::Base64::Decode(event.value("data", std::string()));
    if (!data || channel < 0 || channel > 255 || !P2PRules::IsValidPacketSize(data->size())) {
        Engine::Log::Warning("eos: an unreadable packet was dropped");
        return;
    }
    if (!IsEstablished(packet.LocalUserId, packet.RemoteUserId, packet.Socket)) {
        ++_droppedPackets;
        return;
    }
    packet.Channel = static_cast<std::uint8_t>(channel);
    packet.Data = std::move(*data);
    Enqueue(std::move(packet));
}

void P2PInterface::Enqueue(QueuedPacket packet) {
    if (packet.Data.size() > _queueMaxBytes) {
        ++_droppedPackets;
        return;
    }
    _incomingBytes += packet.Data.size();
    _incoming.push_back(std::move(packet));
    // A full queue drops its oldest packets, as a bounded receive buffer would.
    while (_incomingBytes > _queueMaxBytes) {
        _incomingBytes -= _incoming.front().Data.size();
        _incoming.pop_front();
        ++_droppedPackets;
    }
}

void P2PInterface::OnLinkEvent(const json& event) {
    const std::string name = event.value("event", std::string());
    const ProductUserId local = ProductUserId::FromString(event.value("localUserId", std::string()));
    const ProductUserId remote = ProductUserId::FromString(event.value("remoteUserId", std::string()));
    const SocketId socket{event.value("socket", std::string())};
    if (!local.IsValid() || !remote.IsValid()) {
        Engine::Log::Warning("eos: a connection notice without its users was dropped");
        return;
    }
    const LinkKey link{local.ToString(), remote.ToString(), socket.SocketName};
    if (name == "p2p.request") {
        _unanswered.insert(link);
        _requests.Raise("a connection request handler", {local, remote, socket});
    } else if (name == "p2p.established") {
        _requested.erase(link);
        _unanswered.erase(link);
        _links.insert(link);
        const int type = event.value("connectionType", 0);
        _established.Raise(
            "a connection established handler",
            {local, remote, socket,
             type == 1 ? ConnectionEstablishedType::Reconnection : ConnectionEstablishedType::NewConnection});
    } else if (name == "p2p.interrupted") {
        _interrupted.Raise("a connection interrupted handler", {local, remote, socket});
    } else if (name == "p2p.closed") {
        _links.erase(link);
        _requested.erase(link);
        _unanswered.erase(link);
        const int reason = event.value("reason", 0);
        const bool known = reason >= 0 && reason <= static_cast<int>(ConnectionClosedReason::UnexpectedError);
        _closed.Raise("a connection closed handler", {local, remote, socket,
                                                      known ? static_cast<ConnectionClosedReason>(reason)
                                                            : ConnectionClosedReason::Unknown});
    }
}

}  // namespace Platform::Eos
