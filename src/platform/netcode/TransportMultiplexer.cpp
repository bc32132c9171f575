/*
 * Presents several child transports as one. Server calls go to every child, client calls only to
 * the one ClientTransport returns, and calls about one remote connection go to the child that owns
 * it. Children number their connections independently, so MultiplexedId maps a child's index and
 * local id to one shared id, and TransportConnection maps it back. Events travel the other way:
 * Subscribe listens to each child and raises them again with the shared id and the child's index.
 */
#include "platform/netcode/TransportMultiplexer.h"

#include <algorithm>

namespace Platform::Netcode {

// Takes ownership and returns the child's position, which is also its index in events and id
// mappings. Do not call it from an event raised while the children are being looped over, since
// the push may invalidate that loop.
int TransportMultiplexer::AddTransport(std::unique_ptr<Transport> transport) {
    _transports.push_back(std::move(transport));
    const int index = TransportCount() - 1;
    Subscribe(index);
    return index;
}

// Returns null for any index out of range, including the -1 that TransportConnection gives for an
// unknown id. The calls that take a connection id rely on this to answer or do nothing.
Transport* TransportMultiplexer::GetTransport(int index) const {
    if (index < 0 || index >= TransportCount()) {
        return nullptr;
    }
    return _transports[static_cast<std::size_t>(index)].get();
}

void TransportMultiplexer::SetClientTransport(int index) {
    if (GetTransport(index) != nullptr) {
        _clientIndex = index;
    }
}

std::pair<int, int> TransportMultiplexer::TransportConnection(int connectionId) const {
    const auto found = _fromMultiplexed.find(connectionId);
    return found == _fromMultiplexed.end() ? std::pair<int, int>(-1, -1) : found->second;
}

// Finds the shared id for a child's connection, or assigns the next one. If the last id was 4,
// connection 1 of child 0 becomes 5 and connection 1 of child 1 becomes 6. Both maps are filled
// together and must stay mirror images.
int TransportMultiplexer::MultiplexedId(int index, int localId) {
    const auto key = std::make_pair(index, localId);
    const auto found = _toMultiplexed.find(key);
    if (found != _toMultiplexed.end()) {
        return found->second;
    }
    const int id = ++_lastConnectionId;
    _toMultiplexed[key] = id;
    _fromMultiplexed[id] = key;
    return id;
}

void TransportMultiplexer::Initialize(NetworkManager* manager, int transportIndex) {
    Transport::Initialize(manager, transportIndex);
    // Children were first initialized when added, with whatever manager was set then, so they are
    // given the current one here. Each gets its own position, not the multiplexer's index.
    for (int i = 0; i < TransportCount(); ++i) {
        _transports[static_cast<std::size_t>(i)]->Initialize(manager, i);
    }
}

// Run once per child, from AddTransport; a second run would raise every event of that child twice.
void TransportMultiplexer::Subscribe(int index) {
    Transport& child = *_transports[static_cast<std::size_t>(index)];
    child.Initialize(Manager(), index);
    // The child's own state is ignored, because the server state reported here depends on all
    // children together.
    child.OnServerConnectionState.Subscribe(
        [this](const ServerConnectionStateArgs&) { RaiseAggregateServerState(); });
    child.OnClientConnectionState.Subscribe([this, index](const ClientConnectionStateArgs& args) {
        // Compared when the event arrives, so a later SetClientTransport takes effect without
        // subscribing again.
        if (index == _clientIndex) {
            OnClientConnectionState.Raise(ClientConnectionStateArgs{args.state, index});
        }
    });
    child.OnRemoteConnectionState.Subscribe([this, index](const RemoteConnectionStateArgs& args) {
        // The id is fetched before the mapping is erased, and the mapping is erased before the
        // event is raised. A handler for Stopped therefore still learns the id, but looking it up
        // already gives Stopped and an empty address. If the child uses the same local id again,
        // it gets a new shared id.
        const int id = MultiplexedId(index, args.connectionId);
        if (args.state == RemoteConnectionState::Stopped) {
            _toMultiplexed.erase({index, args.connectionId});
            _fromMultiplexed.erase(id);
        }
        OnRemoteConnectionState.Raise(RemoteConnectionStateArgs{args.state, id, index});
    });
    child.OnServerReceivedData.Subscribe([this, index](const ServerReceivedDataArgs& args) {
        // Looks up without assigning, so data from a connection that was not announced, or has
        // already stopped, is dropped and creates no mapping.
        const auto found = _toMultiplexed.find({index, args.connectionId});
        if (found == _toMultiplexed.end()) {
            return;
        }
        OnServerReceivedData.Raise(ServerReceivedDataArgs{args.segment, args.channel, found->second, index});
    });
    child.OnClientReceivedData.Subscribe([this, index](const ClientReceivedDataArgs& args) {
        if (index == _clientIndex) {
            OnClientReceivedData.Raise(ClientReceivedDataArgs{args.segment, args.channel, index});
        }
    });
}

void TransportMultiplexer::RaiseAggregateServerState() {
    // Started while any transport serves; stopped when none does.
    LocalConnectionState state = LocalConnectionState::Stopped;
    for (const auto& transport : _transports) {
        // Relies on the enum order Stopped, Stopping, Starting, Started. Children in Stopped and
        // Started give Started; Stopping and Stopped give Stopping.
        state = std::max(state, transport->GetConnectionState(true));
    }
    // Only a change of the combined state is raised: a second child reaching Started while the
    // first is already there raises nothing.
    if (state == _serverState) {
        return;
    }
    // Stored before raising, so a handler that asks for GetConnectionState(true) gets the new
    // state.
    _serverState = state;
    OnServerConnectionState.Raise(ServerConnectionStateArgs{state, TransportIndex()});
}

LocalConnectionState TransportMultiplexer::GetConnectionState(bool server) const {
    if (server) {
        return _serverState;
    }
    const Transport* client = ClientTransport();
    return client != nullptr ? client->GetConnectionState(false) : LocalConnectionState::Stopped;
}

RemoteConnectionState TransportMultiplexer::GetRemoteConnectionState(int connectionId) const {
    const auto [index, localId] = TransportConnection(connectionId);
    const Transport* transport = GetTransport(index);
    return transport != nullptr ? transport->GetRemoteConnectionState(localId)
                                : RemoteConnectionState::Stopped;
}

std::string TransportMultiplexer::GetConnectionAddress(int connectionId) const {
    const auto [index, localId] = TransportConnection(connectionId);
    const Transport* transport = GetTransport(index);
    return transport != nullptr ? transport->GetConnectionAddress(localId) : std::string();
}

void TransportMultiplexer::IterateIncoming(bool server) {
    if (!server) {
        if (Transport* client = ClientTransport()) {
            client->IterateIncoming(false);
        }
        return;
    }
    for (const auto& transport : _transports) {
        transport->IterateIncoming(true);
    }
}

void TransportMultiplexer::IterateOutgoing(bool server) {
    if (!server) {
        if (Transport* client = ClientTransport()) {
            client->IterateOutgoing(false);
        }
        return;
    }
    for (const auto& transport : _transports) {
        transport->IterateOutgoing(true);
    }
}

void TransportMultiplexer::SendToServer(Channel channel, std::span<const std::uint8_t> segment) {
    if (Transport* client = ClientTransport()) {
        client->SendToServer(channel, segment);
    }
}

void TransportMultiplexer::SendToClient(Channel channel, std::span<const std::uint8_t> segment,
                                        int connectionId) {
    const auto [index, localId] = TransportConnection(connectionId);
    if (Transport* transport = GetTransport(index)) {
        transport->SendToClient(channel, segment, localId);
    }
}

// DefaultMtu is also the upper limit: children with 1400 and 1000 give 1000, a single child with
// 1400 gives 1200, and so does having no children.
int TransportMultiplexer::GetMtu(Channel channel) const {
    // The smallest, so that a segment fits whichever transport carries it.
    int mtu = DefaultMtu;
    for (const auto& transport : _transports) {
        mtu = std::min(mtu, transport->GetMtu(channel));
    }
    return mtu;
}

bool TransportMultiplexer::IsLocalTransport(int connectionId) const {
    const auto [index, localId] = TransportConnection(connectionId);
    const Transport* transport = GetTransport(index);
    return transport != nullptr && transport->IsLocalTransport(localId);
}

bool TransportMultiplexer::StartConnection(bool server) {
    if (!server) {
        Transport* client = ClientTransport();
        return client != nullptr && client->StartConnection(false);
    }
    bool anyStarted = false;
    for (const auto& transport : _transports) {
        // The call stands left of || so that every child is started even after one has succeeded;
        // the other way round, the rest would be skipped. The result is true if at least one
        // started.
        anyStarted = transport->StartConnection(true) || anyStarted;
    }
    return anyStarted;
}

bool TransportMultiplexer::StopConnection(bool server) {
    if (!server) {
        Transport* client = ClientTransport();
        return client != nullptr && client->StopConnection(false);
    }
    bool anyStopped = false;
    for (const auto& transport : _transports) {
        // The same order as in StartConnection, so one child stopping does not keep the others
        // from being told to.
        anyStopped = transport->StopConnection(true) || anyStopped;
    }
    return anyStopped;
}

bool TransportMultiplexer::StopRemoteConnection(int connectionId, bool immediately) {
    const auto [index, localId] = TransportConnection(connectionId);
    Transport* transport = GetTransport(index);
    return transport != nullptr && transport->StopRemoteConnection(localId, immediately);
}

// Shuts down each child instead of using the base version, which would stop the client side of the
// selected child only.
void TransportMultiplexer::Shutdown() {
    for (const auto& transport : _transports) {
        transport->Shutdown();
    }
}

}  // namespace Platform::Netcode
