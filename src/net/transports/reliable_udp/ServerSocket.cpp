/*
 * Runs the listening side of the transport: it builds the library manager, gives peers integer ids
 * and moves events and messages between the manager and the main loop. Manager callbacks update
 * the two id maps under _mapLock and queue what happened; IterateIncoming later raises it to the
 * transport. Sends travel the other way, queued by Send and handed to the manager by
 * IterateOutgoing, with refused messages held per peer. A generation number ties the connection
 * and packet callbacks to one run, so those arriving after a stop are ignored.
 */
#include "net/transports/reliable_udp/ServerSocket.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "net/transports/reliable_udp/Quorvel.h"
#include "platform/engine/Log.h"

#include <exception>
#include <vector>

namespace QuorvelSocket::Transport {

using Platform::Engine::Log;
using Platform::Netcode::RemoteConnectionState;

// The manager's callbacks capture this and use the maps and queues, so the manager is stopped
// here, before those members are destroyed.
ServerSocket::~ServerSocket() {
    StopSocket();
}

void ServerSocket::StartConnection(Quorvel* transport, std::uint16_t port, int maximumClients,
                                   const std::string& ipv4BindAddress, const std::string& ipv6BindAddress,
                                   const Core::QuorvelConfig& config) {
    _transport = transport;
    if (_connectionState != LocalConnectionState::Stopped) {
        StopSocket();
    }
    // Starting passes through the queue and is taken out at once by IterateIncoming, so it takes
    // effect before StartSocket can queue Started.
    LocalConnectionStates.Enqueue(LocalConnectionState::Starting);
    IterateIncoming();
    _pendingConfig = config;
    _port = port;
    _maximumClients = maximumClients;
    _ipv4BindAddress = ipv4BindAddress;
    _ipv6BindAddress = ipv6BindAddress;
    // Must come before StartSocket: once the manager runs, callbacks may add peers, and a later
    // reset would wipe them and hand out their ids again.
    ResetQueues();
    StartSocket();
}

// Checks both bind addresses before any manager exists, then builds the configuration, subscribes
// the callbacks and starts the manager. An empty IPv4 text binds to any address, while an empty
// IPv6 text leaves IPv6 unbound.
void ServerSocket::StartSocket() {
    Core::IPAddress ipv4 = Core::IPAddress::Any();
    if (!_ipv4BindAddress.empty()) {
        const auto parsed = ParseAddress(_ipv4BindAddress);
        // Text can parse and still be refused: an IPv6 address in the IPv4 field has the wrong
        // family and stops the start.
        if (!parsed || parsed->Family != Core::AddressFamily::InterNetwork) {
            Log::Error("IPv4 bind address " + _ipv4BindAddress +
                       " failed to parse. Clear the bind address field to use any bind address.");
            StopSocket();
            return;
        }
        ipv4 = *parsed;
    }
    std::optional<Core::IPAddress> ipv6;
    if (!_ipv6BindAddress.empty()) {
        ipv6 = ParseAddress(_ipv6BindAddress);
        if (!ipv6 || ipv6->Family != Core::AddressFamily::InterNetworkV6) {
            Log::Error("IPv6 bind address " + _ipv6BindAddress +
                       " failed to parse. Clear the IPv6 bind address field to disable IPv6 binding.");
            StopSocket();
            return;
        }
    }

    // Works on a copy, so the endpoints and the client limit filled in below leave _pendingConfig
    // as the caller gave it.
    auto config = std::make_shared<Core::QuorvelConfig>(_pendingConfig);
    config->BindEndPoints = {Core::IPEndPoint{ipv4, _port}};
    if (ipv6) {
        config->BindEndPoints.push_back(Core::IPEndPoint{*ipv6, _port});
    }
    // A negative limit becomes 0. Cast directly, -1 would turn into 4294967295 and mean
    // practically no limit.
    config->MaximumConcurrentConnections = static_cast<std::uint32_t>(_maximumClients < 0 ? 0 : _maximumClients);
    _runningConfig = config;

    // Each callback keeps the number of the run it was made for. If this run is 3, StopSocket
    // raises the counter to 4, and a late event still carrying 3 is dropped by the handlers.
    const int generation = _generation.load();
    try {
        _manager = std::make_unique<Core::QuorvelManager>(config);
        _manager->ConnectionEstablished.Subscribe([this, generation](const Core::Events::ConnectionEventArgs& args) {
            Manager_ConnectionEstablished(generation, args.Connection);
        });
        _manager->ConnectionClosed.Subscribe([this, generation](const Core::Events::ConnectionEventArgs& args) {
            Manager_ConnectionClosed(generation, args.Connection);
        });
        _manager->PacketReceived.Subscribe([this, generation](const Core::Events::PacketReceivedEventArgs& args) {
            Manager_PacketReceived(generation, args.Connection, Core::AsSpan(args.Payload), args.IsReliable);
        });
        _manager->UnhandledException.Subscribe(
            [this](std::exception_ptr error) { Manager_UnhandledException(error); });
        // The callbacks are subscribed before this call, so a peer that connects straight away is
        // not missed. Started is queued after it, so a start that throws never reports Started.
        _manager->StartAsync();
        LocalConnectionStates.Enqueue(LocalConnectionState::Started);
    } catch (const std::exception& failure) {
        Log::Error(std::string("Server failed to start: ") + failure.what());
        // If the constructor threw, _manager was never set and the farewell to peers is skipped;
        // if a later call threw, the manager built above is taken down.
        StopSocket();
    }
}

// Ends the current run and may be called with no manager, as after a bad bind address. The
// generation goes up first, so connection and packet callbacks that begin from then on return
// without touching the maps or queues.
void ServerSocket::StopSocket() {
    _generation.fetch_add(1);
    std::unique_ptr<Core::QuorvelManager> manager = std::move(_manager);
    if (manager) {
        // Tell every peer at once rather than leaving each to time the server out.
        std::vector<ConnectionPointer> peers;
        {
            // The pointers are copied so that _mapLock is not held during calls into the library.
            // The copies also keep the connections alive until the loop is done.
            std::lock_guard lock(_mapLock);
            for (const auto& [id, connection] : _idToConnection) {
                peers.push_back(connection);
            }
        }
        for (const ConnectionPointer& peer : peers) {
            try {
                manager->DisconnectAsync(peer);
            } catch (const std::exception& failure) {
                Log::Warning(std::string("Quorvel could not disconnect a peer: ") + failure.what());
            }
        }
    }
    _runningConfig.reset();
    FinishStop(manager, "server");
}

// Moving the manager out in StopSocket makes a second call return false even while the queued
// Stopping has not yet been applied and the state still reads Started.
bool ServerSocket::StopConnection() {
    if (_manager == nullptr || _connectionState == LocalConnectionState::Stopped ||
        _connectionState == LocalConnectionState::Stopping) {
        return false;
    }
    LocalConnectionStates.Enqueue(LocalConnectionState::Stopping);
    StopSocket();
    return true;
}

// Asks the library to disconnect one peer and leaves the maps alone: the id is removed when
// Manager_ConnectionClosed runs. True means the peer was found, not that the disconnect succeeded,
// since a failure is just logged.
bool ServerSocket::StopConnection(int connectionId) {
    if (_manager == nullptr || _connectionState != LocalConnectionState::Started) {
        return false;
    }
    const ConnectionPointer connection = ConnectionOf(connectionId);
    if (!connection) {
        return false;
    }
    try {
        _manager->DisconnectAsync(connection);
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Quorvel could not disconnect a peer: ") + failure.what());
    }
    return true;
}

// Forgets everything tied to the previous run. Ids begin at 0 again, so packets or events left
// over from that run must go too, or they would be taken for new peers with the same numbers.
void ServerSocket::ResetQueues() {
    ClearQueues();
    _remoteConnectionEvents.Clear();
    {
        std::lock_guard lock(_mapLock);
        _connectionToId.clear();
        _idToConnection.clear();
    }
    _nextConnectionId.store(0);
}

std::optional<int> ServerSocket::IdOf(const Connections::QuorvelConnection* connection) const {
    std::lock_guard lock(_mapLock);
    const auto found = _connectionToId.find(connection);
    if (found == _connectionToId.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The returned pointer shares ownership, so the connection stays valid for the caller even if a
// callback removes it from the map meanwhile. An unknown id gives null.
ServerSocket::ConnectionPointer ServerSocket::ConnectionOf(int connectionId) const {
    std::lock_guard lock(_mapLock);
    const auto found = _idToConnection.find(connectionId);
    return found == _idToConnection.end() ? nullptr : found->second;
}

void ServerSocket::Manager_ConnectionEstablished(int generation, const ConnectionPointer& connection) {
    if (generation != _generation.load() || !connection) {
        return;
    }
    const int id = _nextConnectionId.fetch_add(1);
    {
        // Both maps are filled before the event is queued, so the id can already be looked up when
        // the transport hears of the peer.
        std::lock_guard lock(_mapLock);
        _connectionToId[connection.get()] = id;
        _idToConnection[id] = connection;
    }
    _remoteConnectionEvents.Enqueue(RemoteConnectionEvent{true, id});
    Signal();
}

void ServerSocket::Manager_ConnectionClosed(int generation, const ConnectionPointer& connection) {
    if (generation != _generation.load() || !connection) {
        return;
    }
    std::optional<int> id;
    {
        std::lock_guard lock(_mapLock);
        const auto found = _connectionToId.find(connection.get());
        // A second close for the same connection finds no entry and queues nothing, so the
        // transport sees one stop per id.
        if (found != _connectionToId.end()) {
            id = found->second;
            _connectionToId.erase(found);
            _idToConnection.erase(*id);
        }
    }
    if (id) {
        _remoteConnectionEvents.Enqueue(RemoteConnectionEvent{false, *id});
        Signal();
    }
}

void ServerSocket::Manager_PacketReceived(int generation, const ConnectionPointer& connection,
                                          std::span<const std::uint8_t> payload, bool isReliable) {
    if (generation != _generation.load()) {
        return;
    }
    // A connection without an id, because it was never registered or has already closed, has its
    // payload dropped. Null is handled the same way, since it is never stored as a key.
    const std::optional<int> id = IdOf(connection.get());
    if (!id) {
        return;
    }
    // The library's buffer is valid only during the event.
    _incomingPackets.Enqueue(Packet(*id, payload, isReliable ? 0 : 1));
    Signal();
}

// Takes no generation, so an error is logged even when it comes from a run already stopped.
void ServerSocket::Manager_UnhandledException(std::exception_ptr error) {
    Log::Error("Unhandled exception in Quorvel server transport: " + ExceptionText(error));
}

void ServerSocket::IterateIncoming() {
    ClearActivity();
    // State changes are applied first. Peers that connected between StartAsync and this call are
    // kept because Started takes effect before the check below, which would otherwise clear their
    // events.
    while (auto state = LocalConnectionStates.TryDequeue()) {
        SetConnectionState(*state, true);
    }
    if (_connectionState != LocalConnectionState::Started) {
        ResetQueues();
        if (_connectionState == LocalConnectionState::Stopped) {
            StopSocket();
            // StopSocket queues nothing once stopped; keep the queue empty for the next start.
        }
        return;
    }
    // Connection events are raised before packets, so the transport learns of a new peer before it
    // gets that peer's data.
    while (auto event = _remoteConnectionEvents.TryDequeue()) {
        if (_transport != nullptr) {
            _transport->RaiseRemoteConnectionState(
                event->IsConnected ? RemoteConnectionState::Started : RemoteConnectionState::Stopped,
                event->ConnectionId);
        }
    }
    while (auto packet = _incomingPackets.TryDequeue()) {
        // A packet whose peer has left the map since it was queued is not raised, but it is still
        // disposed.
        if (ConnectionOf(packet->ConnectionId) && _transport != nullptr) {
            _transport->RaiseServerReceivedData(packet->GetArraySegment(), packet->Channel, packet->ConnectionId);
        }
        packet->Dispose();
    }
}

void ServerSocket::IterateOutgoing() {
    if (_manager == nullptr || _connectionState != LocalConnectionState::Started) {
        ClearPacketQueue(_outgoingPackets);
        _held.Clear();
        return;
    }
    // What the library refused earlier goes first, so each peer gets its messages in order.
    for (const int id : _held.Peers()) {
        const ConnectionPointer connection = ConnectionOf(id);
        if (!connection) {
            _held.Drop(id);
            continue;
        }
        _held.SendInOrder(id, [&](const HeldReliableSends::Message& message) {
            return TrySend(connection, id, message.bytes, message.channel);
        });
    }
    // Connection id -1 addresses all mapped peers. The targets are copied first, so the lock is
    // free while sending. ConnectionOf takes the same non-recursive lock and is therefore called
    // outside the locked branch.
    DrainOutgoing([this](const Packet& packet) {
        std::vector<std::pair<int, ConnectionPointer>> targets;
        if (packet.ConnectionId == -1) {
            std::lock_guard lock(_mapLock);
            for (const auto& [id, connection] : _idToConnection) {
                targets.emplace_back(id, connection);
            }
        } else if (ConnectionPointer connection = ConnectionOf(packet.ConnectionId)) {
            targets.emplace_back(packet.ConnectionId, std::move(connection));
        }
        const std::span<const std::uint8_t> bytes = packet.GetArraySegment();
        for (const auto& [id, connection] : targets) {
            // While older messages wait for a peer, a new one is not tried directly, as it could
            // overtake them. A result of Failed is not held: that message is given up after the
            // warning.
            if (_held.Has(id) ||
                TrySend(connection, id, bytes, packet.Channel) == HeldReliableSends::Result::Refused) {
                HoldOrDisconnect(id, connection, bytes, packet.Channel);
            }
        }
    });
}

// Needs a non-null _manager, which IterateOutgoing checks before it sends. Channel 0 is sent
// reliably and other channels unreliably, matching the 0 or 1 given to received packets.
HeldReliableSends::Result ServerSocket::TrySend(const ConnectionPointer& connection, int connectionId,
                                                std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    try {
        _manager->SendAsync(connection, bytes, channel == 0);
        return HeldReliableSends::Result::Sent;
    } catch (const Core::BackpressureError&) {
        return HeldReliableSends::Result::Refused;
    } catch (const std::exception& failure) {
        Log::Warning("Quorvel server send of " + std::to_string(bytes.size()) + " bytes to connection " +
                     std::to_string(connectionId) + " failed: " + failure.what());
        return HeldReliableSends::Result::Failed;
    }
}

void ServerSocket::HoldOrDisconnect(int connectionId, const ConnectionPointer& connection,
                                    std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    if (_held.Hold(connectionId, channel, bytes)) {
        return;
    }
    // The peer acknowledges nothing any more: rather than lose its messages quietly, it goes,
    // and the networking layer sees the connection stop.
    Log::Error("Quorvel server disconnects connection " + std::to_string(connectionId) + ": " +
               std::to_string(_held.Bound()) + " reliable messages wait for it to acknowledge earlier ones");
    // The waiting messages are dropped at once, but the id stays mapped until the library reports
    // the connection closed.
    _held.Drop(connectionId);
    try {
        _manager->DisconnectAsync(connection);
    } catch (const std::exception& failure) {
        Log::Warning(std::string("Quorvel could not disconnect a peer: ") + failure.what());
    }
}

void ServerSocket::Send(std::uint8_t channelId, std::span<const std::uint8_t> segment, int connectionId) {
    QueueOutgoing(channelId, segment, connectionId);
}

// An unknown id reads as Stopped, and so does a mapped connection in any state other than
// Connected.
RemoteConnectionState ServerSocket::GetConnectionState(int connectionId) const {
    const ConnectionPointer connection = ConnectionOf(connectionId);
    if (connection && connection->State.load() == Connections::ConnectionState::Connected) {
        return RemoteConnectionState::Started;
    }
    return RemoteConnectionState::Stopped;
}

std::string ServerSocket::GetConnectionAddress(int connectionId) const {
    if (_connectionState != LocalConnectionState::Started) {
        Log::Warning("Server socket is not started.");
        return "";
    }
    const ConnectionPointer connection = ConnectionOf(connectionId);
    if (!connection) {
        Log::Warning("Connection Id " + std::to_string(connectionId) + " was not found.");
        return "";
    }
    return EndPointText(connection->RemoteEndPoint());
}

}  // namespace QuorvelSocket::Transport
