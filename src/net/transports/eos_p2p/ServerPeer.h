#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/transports/eos_p2p/CommonPeer.h"
#include "net/transports/eos_p2p/Connection.h"
#include "platform/engine/Routine.h"

namespace Platform::Eos {
struct OnIncomingConnectionRequestInfo;
struct OnPeerConnectionEstablishedInfo;
struct OnPeerConnectionInterruptedInfo;
struct OnRemoteConnectionClosedInfo;
}  // namespace Platform::Eos

namespace Hobnook::Net::Transports {

class ClientHostPeer;

// The host's server side. It listens for connection requests on the
// transport's socket, admits players (the admission predicate, then the
// maximum), and keeps a table in which each player keeps one connection id
// for as long as the server runs however often it drops and comes back.
// An accepted connection that never got established is evicted when the
// same player asks again; an interrupted one is closed 3 seconds later so
// that the player can reconnect at once. The host's in-process client is
// connection 32767 and has no record.
class ServerPeer : public CommonPeer {
public:
    static constexpr float ProactiveCloseGraceSeconds = 3.0f;
    static constexpr int DefaultMaximumClients = 32767;

    using AdmissionPredicate = std::function<bool(const Platform::Eos::ProductUserId& player)>;

    ~ServerPeer() override;

    void Start();
    bool Stop();
    // False for an id without a record; the record goes at once.
    bool StopConnection(int connectionId);
    Platform::Netcode::RemoteConnectionState GetRemoteConnectionState(int connectionId) const;
    std::string GetConnectionAddress(int connectionId) const;
    void ReceivePass();
    void SendToClient(Platform::Netcode::Channel channel, std::span<const std::uint8_t> bytes, int connectionId);
    int GetMaximumClients() const { return _maximumClients; }
    void SetMaximumClients(int value) { _maximumClients = value < 0 ? 0 : value; }
    void SetAdmissionPredicate(AdmissionPredicate predicate) { _admissionPredicate = std::move(predicate); }

    // ---- the in-process client ----
    void SetClientHostPeer(ClientHostPeer* clientHost) { _clientHost = clientHost; }
    void ReceivedFromClientHost(LocalPacket packet);
    // Only Started and Stopped are passed on; other states throw std::invalid_argument.
    void HandleClientHostConnectionStateChange(Platform::Netcode::LocalConnectionState state);

    const std::vector<Connection>& Clients() const { return _clients; }

private:
    Platform::Engine::Routine AuthenticateAndStartListeningForConnections();
    Platform::Engine::Routine ProactiveCloseAfterGrace(std::string remoteUser);
    void StartListening();
    void OnPeerConnectionRequest(const Platform::Eos::OnIncomingConnectionRequestInfo& info);
    void OnPeerConnectionEstablished(const Connection& record,
                                     const Platform::Eos::OnPeerConnectionEstablishedInfo& info);
    void OnPeerConnectionClosed(const Connection& record, const Platform::Eos::OnRemoteConnectionClosedInfo& info);
    void OnPeerConnectionInterrupted(const Connection& record,
                                     const Platform::Eos::OnPeerConnectionInterruptedInfo& info);
    std::optional<int> IdFor(const std::string& remoteUser);
    void Refuse(const Platform::Eos::OnIncomingConnectionRequestInfo& info, const std::string& reason);
    void EvictClientConnection(const Connection& record, bool closeLink);
    void TearDownEstablishedClient(const Connection& record);
    void RemoveClosePeerConnectionHandle(const std::string& remoteUser);
    void RemoveEstablishHandle(const Connection& record);
    void CloseEosConnection(const Connection& record);
    void RemoveRecord(const Connection& record);
    const Connection* FindById(int connectionId) const;
    const Connection* FindByRemote(const Platform::Eos::ProductUserId& remoteUserId) const;

    static std::int64_t& LatestId();

    Platform::Eos::SocketId _socketId;
    Platform::Eos::ProductUserId _localUserId;
    std::deque<LocalPacket> _clientHostIncoming;
    ClientHostPeer* _clientHost = nullptr;
    std::optional<std::uint64_t> _acceptPeerConnectionsEventHandle;
    std::vector<std::pair<Connection, std::uint64_t>> _establishPeerConnectionEventHandles;
    std::map<std::string, std::uint64_t> _closePeerConnectionEventHandles;
    std::vector<Connection> _clients;
    std::set<std::string> _establishedRemoteUsers;
    std::map<std::string, std::uint64_t> _interruptedPeerConnectionEventHandles;
    std::map<std::string, Platform::Engine::RoutineHandle> _pendingProactiveClose;
    std::map<std::string, int> _clientIdByRemoteUser;
    int _maximumClients = DefaultMaximumClients;
    AdmissionPredicate _admissionPredicate;
    Platform::Engine::RoutineHandle _startRoutine;
};

}  // namespace Hobnook::Net::Transports
