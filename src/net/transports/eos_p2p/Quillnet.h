#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "net/transports/eos_p2p/AuthData.h"
#include "net/transports/eos_p2p/EosServices.h"
#include "platform/engine/Routine.h"
#include "platform/eos/ProductUserId.h"
#include "platform/netcode/Transport.h"

namespace Platform::Eos {
class ConnectInterface;
class P2PInterface;
}  // namespace Platform::Eos

namespace Hobnook::Net::Transports {

class ClientHostPeer;
class ClientPeer;
class ServerPeer;

// The transport of every online match: the networking layer's packets over
// the online services' peer-to-peer connections, addressed by product user
// id on one socket name. It sits at index 1 of the transport multiplexer.
// The host runs the server side and an in-process client (connection id
// 32767, whose packets never leave the process); a guest runs a client
// that dials the host's product user id. Main thread only.
class Quillnet : public Platform::Netcode::Transport {
public:
    static constexpr int CLIENT_HOST_ID = 32767;
    // The largest packet the services carry.
    static constexpr int MaxPacketSize = 1170;

    // Decides whether a player may connect (the session layer's room members).
    using AdmissionPredicate = std::function<bool(const Platform::Eos::ProductUserId& player)>;

    Quillnet();
    ~Quillnet() override;

    std::string Name() const override { return "Quillnet"; }

    // ---- settings ----
    bool AutoAuthenticate() const { return _autoAuthenticate; }
    void SetAutoAuthenticate(bool value) { _autoAuthenticate = value; }
    const AuthData& AuthConnectData() const { return _authConnectData; }
    AuthData& MutableAuthConnectData() { return _authConnectData; }
    const std::string& SocketName() const { return _socketName; }
    void SetSocketName(std::string name) { _socketName = std::move(name); }
    const std::string& RemoteProductUserId() const { return _remoteServerProductUserId; }
    void SetRemoteProductUserId(std::string id) { _remoteServerProductUserId = std::move(id); }
    // The Connect user at index 0, as text; "" without a login.
    std::string LocalProductUserId() const;

    // Without a predicate every player is admitted.
    void SetAdmissionPredicate(AdmissionPredicate predicate);

    // A fixed platform and login host instead of the EOS utility's.
    void UseServices(EosServices services);
    EosServices Services() const;
    Platform::Eos::P2PInterface* P2P() const;
    Platform::Eos::ConnectInterface* Connect() const;

    // ---- the networking layer's transport interface ----
    void Initialize(Platform::Netcode::NetworkManager* manager, int transportIndex) override;
    Platform::Netcode::LocalConnectionState GetConnectionState(bool server) const override;
    Platform::Netcode::RemoteConnectionState GetRemoteConnectionState(int connectionId) const override;
    std::string GetConnectionAddress(int connectionId) const override;
    void IterateIncoming(bool server) override;
    void IterateOutgoing(bool server) override;
    void SendToServer(Platform::Netcode::Channel channel, std::span<const std::uint8_t> segment) override;
    void SendToClient(Platform::Netcode::Channel channel, std::span<const std::uint8_t> segment,
                      int connectionId) override;
    int GetMtu(Platform::Netcode::Channel channel) const override;
    bool IsLocalTransport(int connectionId) const override;
    int GetMaximumClients() const override;
    void SetMaximumClients(int value) override;
    bool StartConnection(bool server) override;
    bool StopConnection(bool server) override;
    bool StopRemoteConnection(int connectionId, bool immediately) override;
    void Shutdown() override;

    // ---- for the peers ----
    void RaiseClientConnectionState(Platform::Netcode::LocalConnectionState state);
    void RaiseServerConnectionState(Platform::Netcode::LocalConnectionState state);
    void RaiseRemoteConnectionState(Platform::Netcode::RemoteConnectionState state, int connectionId);
    void RaiseClientReceivedData(std::span<const std::uint8_t> bytes, Platform::Netcode::Channel channel);
    void RaiseServerReceivedData(std::span<const std::uint8_t> bytes, Platform::Netcode::Channel channel,
                                 int connectionId);
    // Routines of the peers run on the networking manager's object and end
    // with the transport at the latest.
    Platform::Engine::RoutineHandle StartPeerRoutine(Platform::Engine::Routine routine);
    void StopPeerRoutine(Platform::Engine::RoutineHandle handle);

    ServerPeer& Server() { return *_server; }
    ClientPeer& Client() { return *_client; }
    ClientHostPeer& ClientHost() { return *_clientHost; }

private:
    std::string _socketName = "Quillnet";
    std::string _remoteServerProductUserId;
    bool _autoAuthenticate = true;
    AuthData _authConnectData;
    std::optional<EosServices> _services;

    std::unique_ptr<ServerPeer> _server;
    std::unique_ptr<ClientPeer> _client;
    std::unique_ptr<ClientHostPeer> _clientHost;
    std::set<std::uint64_t> _peerRoutines;
};

}  // namespace Hobnook::Net::Transports
