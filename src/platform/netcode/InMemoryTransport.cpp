/*
 * Turns connection calls and segments into packets on a shared network, and packets back into
 * transport events. A client start posts Connect; the server answers with Accept or Reject when it
 * next iterates, and the client learns the outcome when it iterates in turn. Both sides therefore
 * have to call IterateIncoming for a connection to progress. Server and client roles keep separate
 * endpoints and states within one instance, and endpoint 0 marks a role that is not on the
 * network. The two connection maps mirror each other and are changed together.
 */
#include "platform/netcode/InMemoryTransport.h"

#include "platform/engine/Log.h"

namespace Platform::Netcode {

using PacketKind = InMemoryNetwork::PacketKind;

InMemoryTransport::InMemoryTransport(std::shared_ptr<InMemoryNetwork> network)
    : _network(std::move(network)) {}

// Takes the endpoints off the network without posting Disconnect or raising a state event;
// StopConnection is the way to end with notice to the peer.
InMemoryTransport::~InMemoryTransport() {
    if (_clientEndpoint != 0) {
        _network->RemoveEndpoint(_clientEndpoint);
    }
    if (_serverEndpoint != 0) {
        _network->StopListening(_listeningPort);
        _network->RemoveEndpoint(_serverEndpoint);
    }
}

LocalConnectionState InMemoryTransport::GetConnectionState(bool server) const {
    return server ? _serverState : _clientState;
}

RemoteConnectionState InMemoryTransport::GetRemoteConnectionState(int connectionId) const {
    return _endpointOfConnection.count(connectionId) != 0 ? RemoteConnectionState::Started
                                                          : RemoteConnectionState::Stopped;
}

std::string InMemoryTransport::GetConnectionAddress(int connectionId) const {
    const auto found = _endpointOfConnection.find(connectionId);
    return found == _endpointOfConnection.end() ? std::string() : "memory:" + std::to_string(found->second);
}

int InMemoryTransport::GetMtu(Channel channel) const {
    (void)channel;
    return _mtu;
}

// A segment of exactly the MTU still fits: with an MTU of 8, 8 bytes pass and 9 are logged and
// refused.
bool InMemoryTransport::FitsMtu(Channel channel, std::size_t size) const {
    if (size <= static_cast<std::size_t>(GetMtu(channel))) {
        return true;
    }
    Engine::Log::Error("InMemoryTransport: segment of " + std::to_string(size) +
                       " bytes exceeds the MTU of " + std::to_string(GetMtu(channel)) + "; not sent");
    return false;
}

// The bytes are copied into the packet, so the caller's buffer need not outlive the call.
void InMemoryTransport::Post(int fromEndpoint, int toEndpoint, PacketKind kind, Channel channel,
                             std::span<const std::uint8_t> bytes) {
    InMemoryNetwork::Packet packet;
    packet.fromEndpoint = fromEndpoint;
    packet.toEndpoint = toEndpoint;
    packet.kind = kind;
    packet.channel = channel;
    packet.bytes.assign(bytes.begin(), bytes.end());
    _network->Send(std::move(packet));
}

// Raises an event only on a real change, and stores the state first so that a handler asking for
// it sees the new one.
void InMemoryTransport::SetClientState(LocalConnectionState state) {
    if (_clientState == state) {
        return;
    }
    _clientState = state;
    RaiseClientState(state);
}

void InMemoryTransport::SetServerState(LocalConnectionState state) {
    if (_serverState == state) {
        return;
    }
    _serverState = state;
    RaiseServerState(state);
}

// A server is Started by the time this returns true. A client is normally still Starting then and
// becomes Started once it reads the server's Accept. Either role must be Stopped to begin, and a
// failed start raises Starting and then Stopped.
bool InMemoryTransport::StartConnection(bool server) {
    if (server) {
        if (_serverState != LocalConnectionState::Stopped) {
            return false;
        }
        SetServerState(LocalConnectionState::Starting);
        _serverEndpoint = _network->AddEndpoint();
        if (!_network->Listen(GetPort(), _serverEndpoint)) {
            Engine::Log::Error("InMemoryTransport: port " + std::to_string(GetPort()) + " is already in use");
            _network->RemoveEndpoint(_serverEndpoint);
            _serverEndpoint = 0;
            SetServerState(LocalConnectionState::Stopped);
            return false;
        }
        // Remembers the port really opened, so that stopping closes that one even if the
        // configured port has changed since.
        _listeningPort = GetPort();
        SetServerState(LocalConnectionState::Started);
        return true;
    }
    if (_clientState != LocalConnectionState::Stopped) {
        return false;
    }
    SetClientState(LocalConnectionState::Starting);
    // The server must already be listening: the lookup happens once, here, with no waiting or
    // retry.
    _serverOfClient = _network->FindListener(GetPort());
    if (_serverOfClient == 0) {
        SetClientState(LocalConnectionState::Stopped);
        return false;
    }
    _clientEndpoint = _network->AddEndpoint();
    Post(_clientEndpoint, _serverOfClient, PacketKind::Connect, Channel::Reliable, {});
    return true;
}

bool InMemoryTransport::StopConnection(bool server) {
    if (server) {
        if (_serverState == LocalConnectionState::Stopped) {
            return false;
        }
        SetServerState(LocalConnectionState::Stopping);
        // Iterates over a copy because StopRemoteConnection erases from the map, which would
        // invalidate the loop's iterator.
        const std::map<int, int> connections = _endpointOfConnection;
        for (const auto& [connectionId, endpoint] : connections) {
            (void)endpoint;
            StopRemoteConnection(connectionId, true);
        }
        // The endpoint goes only after the loop, since each Disconnect carries it as sender and
        // clients ignore packets from any endpoint but their server's.
        _network->StopListening(_listeningPort);
        _network->RemoveEndpoint(_serverEndpoint);
        _serverEndpoint = 0;
        SetServerState(LocalConnectionState::Stopped);
        return true;
    }
    if (_clientState == LocalConnectionState::Stopped) {
        return false;
    }
    SetClientState(LocalConnectionState::Stopping);
    // Posted while both endpoint numbers are still set; clearing them first would leave the packet
    // without a sender or receiver.
    Post(_clientEndpoint, _serverOfClient, PacketKind::Disconnect, Channel::Reliable, {});
    _network->RemoveEndpoint(_clientEndpoint);
    _clientEndpoint = 0;
    _serverOfClient = 0;
    SetClientState(LocalConnectionState::Stopped);
    return true;
}

bool InMemoryTransport::StopRemoteConnection(int connectionId, bool immediately) {
    (void)immediately;  // nothing is ever waiting to be flushed here
    const auto found = _endpointOfConnection.find(connectionId);
    if (found == _endpointOfConnection.end()) {
        return false;
    }
    // The client's endpoint is read through the iterator before the erase. The event comes last,
    // so a handler already finds the connection gone, and a Disconnect that later arrives from
    // that client is ignored.
    Post(_serverEndpoint, found->second, PacketKind::Disconnect, Channel::Reliable, {});
    _connectionOfEndpoint.erase(found->second);
    _endpointOfConnection.erase(found);
    RaiseRemoteState(RemoteConnectionState::Stopped, connectionId);
    return true;
}

void InMemoryTransport::SendToServer(Channel channel, std::span<const std::uint8_t> segment) {
    // The state is tested first, so an oversized segment logs an error only when it could
    // otherwise have been sent.
    if (_clientState != LocalConnectionState::Started || !FitsMtu(channel, segment.size())) {
        return;
    }
    Post(_clientEndpoint, _serverOfClient, PacketKind::Data, channel, segment);
}

void InMemoryTransport::SendToClient(Channel channel, std::span<const std::uint8_t> segment,
                                     int connectionId) {
    // Runs before the lookup because the hook may end this very connection; an iterator found
    // earlier would then be dangling.
    if (beforeSendToClient) {
        beforeSendToClient(connectionId);
    }
    const auto found = _endpointOfConnection.find(connectionId);
    if (_serverState != LocalConnectionState::Started || found == _endpointOfConnection.end() ||
        !FitsMtu(channel, segment.size())) {
        return;
    }
    Post(_serverEndpoint, found->second, PacketKind::Data, channel, segment);
}

void InMemoryTransport::IterateIncoming(bool server) {
    const int endpoint = server ? _serverEndpoint : _clientEndpoint;
    if (endpoint == 0) {
        return;
    }
    // Takes the whole inbox up front. Packets that handlers cause to be sent to this same endpoint
    // are handled at the next call, so one call cannot go on forever.
    std::deque<InMemoryNetwork::Packet> packets = _network->TakeInbox(endpoint);
    for (InMemoryNetwork::Packet& packet : packets) {
        if (server) {
            HandleServerPacket(packet);
        } else {
            HandleClientPacket(packet);
        }
    }
}

void InMemoryTransport::IterateOutgoing(bool server) {
    (void)server;  // sends are posted at once
}

void InMemoryTransport::HandleServerPacket(InMemoryNetwork::Packet& packet) {
    const auto known = _connectionOfEndpoint.find(packet.fromEndpoint);
    switch (packet.kind) {
        case PacketKind::Connect: {
            // A repeated Connect from a known endpoint keeps its connection and gets no second
            // Accept.
            if (known != _connectionOfEndpoint.end()) {
                return;
            }
            // Counts the connections already open: with a limit of 1, the first client finds 0 and
            // is accepted, the second finds 1 and is refused.
            if (static_cast<int>(_endpointOfConnection.size()) >= GetMaximumClients()) {
                Engine::Log::Warning("InMemoryTransport: refused a connection: the server is full (" +
                                     std::to_string(GetMaximumClients()) + " clients)");
                Post(_serverEndpoint, packet.fromEndpoint, PacketKind::Reject, Channel::Reliable, {});
                return;
            }
            const int connectionId = ++_lastConnectionId;
            _endpointOfConnection[connectionId] = packet.fromEndpoint;
            _connectionOfEndpoint[packet.fromEndpoint] = connectionId;
            // Accept is posted before the event, so data a handler sends at once is queued behind
            // it. A client discards data that it reads before it is Started. Both maps are filled
            // by then too, or SendToClient would not find the connection.
            Post(_serverEndpoint, packet.fromEndpoint, PacketKind::Accept, Channel::Reliable, {});
            RaiseRemoteState(RemoteConnectionState::Started, connectionId);
            return;
        }
        case PacketKind::Disconnect: {
            if (known == _connectionOfEndpoint.end()) {
                return;
            }
            // The id is copied out because erasing the entry invalidates the iterator it is read
            // from.
            const int connectionId = known->second;
            _endpointOfConnection.erase(connectionId);
            _connectionOfEndpoint.erase(known);
            RaiseRemoteState(RemoteConnectionState::Stopped, connectionId);
            return;
        }
        case PacketKind::Data:
            if (known == _connectionOfEndpoint.end()) {
                return;  // not a connection of ours
            }
            OnServerReceivedData.Raise(
                ServerReceivedDataArgs{packet.bytes, packet.channel, known->second, TransportIndex()});
            return;
        case PacketKind::Accept:
        case PacketKind::Reject:
            return;
    }
}

void InMemoryTransport::HandleClientPacket(InMemoryNetwork::Packet& packet) {
    // Skips packets from a server this client has left. Reject and Disconnect reset the server
    // endpoint to 0, which no sender has, so the rest of a batch already taken is passed over as
    // well unless a handler has connected again.
    if (packet.fromEndpoint != _serverOfClient) {
        return;
    }
    switch (packet.kind) {
        case PacketKind::Accept:
            SetClientState(LocalConnectionState::Started);
            return;
        case PacketKind::Reject:
        case PacketKind::Disconnect:
            // Everything is cleared before Stopped is raised, so a handler may start a new
            // connection at once without its new endpoint being overwritten here.
            _network->RemoveEndpoint(_clientEndpoint);
            _clientEndpoint = 0;
            _serverOfClient = 0;
            SetClientState(LocalConnectionState::Stopped);
            return;
        case PacketKind::Data:
            if (_clientState == LocalConnectionState::Started) {
                OnClientReceivedData.Raise(
                    ClientReceivedDataArgs{packet.bytes, packet.channel, TransportIndex()});
            }
            return;
        case PacketKind::Connect:
            return;
    }
}

}  // namespace Platform::Netcode
