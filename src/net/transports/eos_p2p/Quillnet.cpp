/*
 * Routes the networking layer's calls to three peers: a server, a guest client and the host's
 * in-process client. StartConnection picks the client peer by whether the server is stopped, while
 * sending, receiving and stopping on the client side address both. Peers report back through the
 * Raise methods, which feed the transport's events, and start their routines through
 * StartPeerRoutine, which records the ids so that the destructor can stop what is left. The
 * platform comes from UseServices if that was called, and otherwise from the EOS cache.
 */
#include "net/transports/eos_p2p/Quillnet.h"

#include "net/transports/eos_p2p/ClientHostPeer.h"
#include "net/transports/eos_p2p/ClientPeer.h"
#include "net/transports/eos_p2p/EOS.h"
#include "net/transports/eos_p2p/ServerPeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::Net::Transports {

using Platform::Engine::Log;
using Platform::Netcode::Channel;
using Platform::Netcode::LocalConnectionState;
using Platform::Netcode::RemoteConnectionState;

Quillnet::Quillnet()
    : _server(std::make_unique<ServerPeer>()),
      _client(std::make_unique<ClientPeer>()),
      _clientHost(std::make_unique<ClientHostPeer>()) {
    // Done here as well as in Initialize, so that the destructor's Shutdown meets initialised
    // peers even if Initialize was never called.
    _server->Initialize(this);
    _client->Initialize(this);
    _clientHost->Initialize(this);
}

Quillnet::~Quillnet() {
    // Whoever listened may already be half gone: stop without telling anyone.
    OnClientConnectionState.Clear();
    OnServerConnectionState.Clear();
    OnRemoteConnectionState.Clear();
    OnClientReceivedData.Clear();
    OnServerReceivedData.Clear();
    Shutdown();
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // Routines still running after Shutdown must not outlive the peers they serve. They are
        // stopped directly, because StopPeerRoutine would erase from the set during this loop.
        for (std::uint64_t id : _peerRoutines) {
            runtime->Routines().Stop(Platform::Engine::RoutineHandle{id});
        }
    }
}

std::string Quillnet::LocalProductUserId() const {
    Platform::Eos::ConnectInterface* connect = Connect();
    return connect != nullptr ? connect->GetLoggedInUserByIndex(0).ToString() : std::string();
}

void Quillnet::SetAdmissionPredicate(AdmissionPredicate predicate) {
    _server->SetAdmissionPredicate(std::move(predicate));
}

void Quillnet::UseServices(EosServices services) {
    _services = services;
}

EosServices Quillnet::Services() const {
    return _services.has_value() ? *_services : EOS::Services();
}

Platform::Eos::P2PInterface* Quillnet::P2P() const {
    // Services that were set win even with a null platform: the result is then null, with no
    // fallback to the EOS cache.
    if (_services.has_value()) {
        return _services->Platform != nullptr ? &_services->Platform->GetP2PInterface() : nullptr;
    }
    return EOS::GetCachedP2PInterface();
}

Platform::Eos::ConnectInterface* Quillnet::Connect() const {
    if (_services.has_value()) {
        return _services->Platform != nullptr ? &_services->Platform->GetConnectInterface() : nullptr;
    }
    return EOS::GetCachedConnectInterface();
}

// ---------------------------------------------------------------- transport interface

void Quillnet::Initialize(Platform::Netcode::NetworkManager* manager, int transportIndex) {
    Transport::Initialize(manager, transportIndex);
    // The cache is shared by the whole process, so this makes every user of EOS look up the
    // manager and platform again.
    EOS::ClearCachedInterface();
    _server->Initialize(this);
    _client->Initialize(this);
    _clientHost->Initialize(this);
}

LocalConnectionState Quillnet::GetConnectionState(bool server) const {
    if (server) {
        return _server->GetLocalConnectionState();
    }
    // On the host the in-process client is the client side: the networking
    // layer polls and stops the client side by this state.
    const LocalConnectionState guest = _client->GetLocalConnectionState();
    // With the guest Stopped and the in-process client Started this gives Started; a guest that is
    // not Stopped hides the other's state.
    return guest != LocalConnectionState::Stopped ? guest : _clientHost->GetLocalConnectionState();
}

RemoteConnectionState Quillnet::GetRemoteConnectionState(int connectionId) const {
    return _server->GetRemoteConnectionState(connectionId);
}

std::string Quillnet::GetConnectionAddress(int connectionId) const {
    // The host's own client is the local user, so its address is answered here and the server is
    // not asked.
    if (connectionId == CLIENT_HOST_ID) {
        return LocalProductUserId();
    }
    return _server->GetConnectionAddress(connectionId);
}

void Quillnet::IterateIncoming(bool server) {
    if (server) {
        _server->ReceivePass();
        return;
    }
    _client->ReceivePass();
    _clientHost->ReceivePass();
}

void Quillnet::IterateOutgoing(bool server) {
    // Every send leaves at once.
    (void)server;
}

void Quillnet::SendToServer(Channel channel, std::span<const std::uint8_t> segment) {
    // Each sends only while Started, so only the active client peer sends.
    _client->SendToServer(channel, segment);
    _clientHost->SendToServer(channel, segment);
}

void Quillnet::SendToClient(Channel channel, std::span<const std::uint8_t> segment, int connectionId) {
    _server->SendToClient(channel, segment, connectionId);
}

int Quillnet::GetMtu(Channel channel) const {
    (void)channel;
    // The same limit holds for both directions and whatever the channel.
    return MaxPacketSize;
}

bool Quillnet::IsLocalTransport(int connectionId) const {
    (void)connectionId;
    // False for every id, CLIENT_HOST_ID included.
    return false;
}

int Quillnet::GetMaximumClients() const {
    return _server->GetMaximumClients();
}

void Quillnet::SetMaximumClients(int value) {
    _server->SetMaximumClients(value);
}

bool Quillnet::StartConnection(bool server) {
    if (server) {
        if (_server->GetLocalConnectionState() != LocalConnectionState::Stopped) {
            Log::Error("Server is already running.");
            return false;
        }
        // Read before the server starts, because a running guest client has to be replaced by the
        // in-process one. It is stopped first, then the server starts, and only then is a client
        // started again.
        const bool guestClientRunning = _client->GetLocalConnectionState() != LocalConnectionState::Stopped;
        if (guestClientRunning) {
            _client->Stop();
        }
        _server->Start();
        if (guestClientRunning) {
            // This call looks at the server's state afresh: if the server is no longer Stopped the
            // in-process client starts, otherwise the guest client does.
            StartConnection(false);
        }
        // Says that the start was requested; what came of it is read from the connection state.
        return true;
    }
    if (_server->GetLocalConnectionState() == LocalConnectionState::Stopped) {
        if (_client->GetLocalConnectionState() != LocalConnectionState::Stopped) {
            Log::Error("Client is already running.");
            return false;
        }
        // An in-process client left over from an earlier server is ended first, so that two client
        // peers do not run side by side.
        if (_clientHost->GetLocalConnectionState() != LocalConnectionState::Stopped) {
            _clientHost->Stop();
        }
        _client->Start();
        return true;
    }
    // With the server up, the client is given the server peer itself instead of going through the
    // platform.
    _clientHost->Start(_server.get());
    return true;
}

bool Quillnet::StopConnection(bool server) {
    if (server) {
        return _server->Stop();
    }
    // Both results are taken before they are combined: writing the calls straight into the ||
    // would skip the second Stop whenever the first returned true.
    const bool clientStopped = _client->Stop();
    const bool clientHostStopped = _clientHost->Stop();
    return clientStopped || clientHostStopped;
}

bool Quillnet::StopRemoteConnection(int connectionId, bool immediately) {
    (void)immediately;
    return _server->StopConnection(connectionId);
}

// The client side goes first, so the in-process client can leave while the server peer it was
// started with is still up.
void Quillnet::Shutdown() {
    StopConnection(false);
    StopConnection(true);
}

// ---------------------------------------------------------------- for the peers

void Quillnet::RaiseClientConnectionState(LocalConnectionState state) {
    RaiseClientState(state);
}

void Quillnet::RaiseServerConnectionState(LocalConnectionState state) {
    RaiseServerState(state);
}

void Quillnet::RaiseRemoteConnectionState(RemoteConnectionState state, int connectionId) {
    RaiseRemoteState(state, connectionId);
}

void Quillnet::RaiseClientReceivedData(std::span<const std::uint8_t> bytes, Channel channel) {
    OnClientReceivedData.Raise(Platform::Netcode::ClientReceivedDataArgs{bytes, channel, TransportIndex()});
}

void Quillnet::RaiseServerReceivedData(std::span<const std::uint8_t> bytes, Channel channel, int connectionId) {
    OnServerReceivedData.Raise(
        Platform::Netcode::ServerReceivedDataArgs{bytes, channel, connectionId, TransportIndex()});
}

Platform::Engine::RoutineHandle Quillnet::StartPeerRoutine(Platform::Engine::Routine routine) {
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // Drops the ids of routines that have ended, since nothing else removes them when a
        // routine simply finishes. Without this the set would grow with each start.
        std::erase_if(_peerRoutines, [runtime](std::uint64_t id) {
            return !runtime->Routines().IsRunning(Platform::Engine::RoutineHandle{id});
        });
    }
    // The platform can stay null here, because StartRoutine looks only at the host.
    const EosServices host{nullptr, Manager()};
    const Platform::Engine::RoutineHandle handle = host.StartRoutine(std::move(routine));
    // An empty handle means that nothing was started, so there is no id to keep.
    if (handle) {
        _peerRoutines.insert(handle.id);
    }
    return handle;
}

void Quillnet::StopPeerRoutine(Platform::Engine::RoutineHandle handle) {
    if (!handle) {
        return;
    }
    // Forgotten even when no runtime is left to stop it, so the destructor does not come back to
    // this id.
    _peerRoutines.erase(handle.id);
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->Routines().Stop(handle);
    }
}

}  // namespace Hobnook::Net::Transports
