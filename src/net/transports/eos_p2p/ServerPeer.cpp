/*
 * Runs the host's side of a peer-to-peer session: it logs in, listens on one socket, and takes
 * each remote player from request to record to established link to teardown. The table of records
 * is what packets, sends and queries go by; beside it, handles and countdowns are kept per player
 * or per record and must be released together with the record. Notifications from the services
 * drive these changes, while packets move only when the receive pass or a send is called in the
 * Started state. The in-process client skips the services and uses a queue and a fixed id.
 */
#include "net/transports/eos_p2p/ServerPeer.h"

#include <algorithm>
#include <stdexcept>

#include "net/transports/eos_p2p/AuthDataLogin.h"
#include "net/transports/eos_p2p/ClientHostPeer.h"
#include "net/transports/eos_p2p/ConnectionIdRules.h"
#include "net/transports/eos_p2p/EOS.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "net/transports/eos_p2p/ServerAdmissionRules.h"
#include "platform/engine/Log.h"
#include "platform/eos/ConnectInterface.h"
#include "platform/eos/P2PInterface.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;
using Platform::Engine::Log;
using Platform::Engine::Routine;
using Platform::Netcode::Channel;
using Platform::Netcode::LocalConnectionState;
using Platform::Netcode::RemoteConnectionState;

namespace {

// A value outside the listed reasons falls past the switch and also reads "Unknown", so the log
// line always has a text.
std::string ReasonName(ConnectionClosedReason reason) {
    switch (reason) {
        case ConnectionClosedReason::Unknown:
            return "Unknown";
        case ConnectionClosedReason::ClosedByLocalUser:
            return "ClosedByLocalUser";
        case ConnectionClosedReason::ClosedByPeer:
            return "ClosedByPeer";
        case ConnectionClosedReason::TimedOut:
            return "TimedOut";
        case ConnectionClosedReason::TooManyConnections:
            return "TooManyConnections";
        case ConnectionClosedReason::InvalidMessage:
            return "InvalidMessage";
        case ConnectionClosedReason::InvalidData:
            return "InvalidData";
        case ConnectionClosedReason::ConnectionFailed:
            return "ConnectionFailed";
        case ConnectionClosedReason::ConnectionClosed:
            return "ConnectionClosed";
        case ConnectionClosedReason::NegotiationFailed:
            return "NegotiationFailed";
        case ConnectionClosedReason::UnexpectedError:
            return "UnexpectedError";
    }
    return "Unknown";
}

}  // namespace

ServerPeer::~ServerPeer() = default;

// Handed out by reference so that IdFor reads and advances the same counter. It is not reset by
// Stop.
std::int64_t& ServerPeer::LatestId() {
    // One counter for the whole process: a later server run hands out fresh ids.
    static std::int64_t latestId = ConnectionIdRules::FirstId;
    return latestId;
}

// ---------------------------------------------------------------- start and stop

void ServerPeer::Start() {
    SetLocalConnectionState(LocalConnectionState::Starting, true);
    // The handle is kept so that Stop can end a login that is still waiting.
    _startRoutine = _transport->StartPeerRoutine(AuthenticateAndStartListeningForConnections());
}

Routine ServerPeer::AuthenticateAndStartListeningForConnections() {
    const std::shared_ptr<AuthDataLogin> login = StartAutoLogin();
    // A missing or finished login skips the wait. In either case AcceptAutoLogin has the last
    // word, and listening starts only when it returns true.
    if (login != nullptr && !login->IsDone()) {
        Platform::Engine::WaitForRoutine waitForLogin{login->RunningRoutine};
        co_await waitForLogin;
    }
    const bool authenticated = AcceptAutoLogin(login.get(), "[ServerPeer]", true);
    if (authenticated) {
        StartListening();
    }
}

// Ends in one of two states: Stopped when the platform or the logged-in user is missing, with no
// notification registered, or Started once requests can arrive.
void ServerPeer::StartListening() {
    const std::string localUser = _transport->LocalProductUserId();
    Log::Info("[ServerPeer] Authenticated with EOS Connect. " + localUser);
    P2PInterface* p2p = _transport->P2P();
    _localUserId = ProductUserId::FromString(localUser);
    if (p2p == nullptr || !_localUserId.IsValid()) {
        Log::Error("[ServerPeer] Failed to start listening for incoming connections. " +
                   std::string(p2p == nullptr ? "no online-services platform" : "no logged-in user"));
        SetLocalConnectionState(LocalConnectionState::Stopped, true);
        return;
    }
    _socketId = SocketId{_transport->SocketName()};
    // The callback holds a plain pointer to this peer, so it also carries a weak token and tests
    // it before touching any member. The other notifications below follow the same pattern.
    std::weak_ptr<int> alive = Lifetime();
    _acceptPeerConnectionsEventHandle = p2p->AddNotifyPeerConnectionRequest(
        {_localUserId, _socketId}, [this, alive](const OnIncomingConnectionRequestInfo& info) {
            if (!alive.expired()) {
                OnPeerConnectionRequest(info);
            }
        });
    Log::Info("[ServerPeer] Started listening for incoming connections. Handle #" +
              std::to_string(*_acceptPeerConnectionsEventHandle));
    // Announced last, when the user id, the socket and the request notification are all in place.
    // Receiving and sending do nothing before this state.
    SetLocalConnectionState(LocalConnectionState::Started, true);
}

bool ServerPeer::Stop() {
    // A repeated call, or one made while a stop is under way, returns false and does not run the
    // teardown twice.
    if (_connectionState == LocalConnectionState::Stopped || _connectionState == LocalConnectionState::Stopping) {
        return false;
    }
    SetLocalConnectionState(LocalConnectionState::Stopping, true);
    // A login still running must not bring the server up after its stop.
    _transport->StopPeerRoutine(_startRoutine);
    _startRoutine = {};
    // Forgetting the ids ends their link to players: after a restart the same player gets a new
    // id, because the counter carries on from where it was.
    _clients.clear();
    _establishedRemoteUsers.clear();
    _clientIdByRemoteUser.clear();
    _clientHostIncoming.clear();
    if (_clientHost != nullptr) {
        // The local copy keeps the pointer usable for DetachServer even if the member is changed
        // while the client host stops.
        ClientHostPeer* clientHost = _clientHost;
        clientHost->Stop();
        clientHost->DetachServer();
        _clientHost = nullptr;
    }
    P2PInterface* p2p = _transport->P2P();
    if (p2p != nullptr) {
        // The services must be told before the maps are cleared, since the maps hold the only
        // copies of these handles. Without a platform there is nothing to unregister from and the
        // maps are simply emptied.
        for (const auto& [user, handle] : _closePeerConnectionEventHandles) {
            p2p->RemoveNotifyPeerConnectionClosed(handle);
        }
        for (const auto& [record, handle] : _establishPeerConnectionEventHandles) {
            p2p->RemoveNotifyPeerConnectionEstablished(handle);
        }
        for (const auto& [user, handle] : _interruptedPeerConnectionEventHandles) {
            p2p->RemoveNotifyPeerConnectionInterrupted(handle);
        }
    }
    _closePeerConnectionEventHandles.clear();
    _establishPeerConnectionEventHandles.clear();
    _interruptedPeerConnectionEventHandles.clear();
    // Countdowns still running would otherwise wake after the stop and look for players in tables
    // that belong to a later run.
    for (const auto& [user, routine] : _pendingProactiveClose) {
        _transport->StopPeerRoutine(routine);
    }
    _pendingProactiveClose.clear();
    if (_acceptPeerConnectionsEventHandle.has_value()) {
        if (p2p != nullptr) {
            p2p->RemoveNotifyPeerConnectionRequest(*_acceptPeerConnectionsEventHandle);
        }
        _acceptPeerConnectionsEventHandle.reset();
    }
    // One call closes every link on the socket, so the records need not be walked. The user id is
    // invalid if no run ever got as far as listening.
    if (p2p != nullptr && _localUserId.IsValid()) {
        GuardedCall("CloseConnections", [this, p2p] { return p2p->CloseConnections(_localUserId, _socketId); });
    }
    SetLocalConnectionState(LocalConnectionState::Stopped, true);
    return true;
}

// ---------------------------------------------------------------- requests

std::optional<int> ServerPeer::IdFor(const std::string& remoteUser) {
    // A player seen before in this run gets its old id back, even though its record is gone,
    // because entries leave this map only in Stop.
    const auto known = _clientIdByRemoteUser.find(remoteUser);
    if (known != _clientIdByRemoteUser.end()) {
        return known->second;
    }
    // Take works out both the id and the next counter value. The counter is moved only on success,
    // so running out of ids changes nothing here and the caller refuses the player.
    const std::optional<ConnectionIdRules::Taken> taken = ConnectionIdRules::Take(LatestId());
    if (!taken.has_value()) {
        return std::nullopt;
    }
    LatestId() = taken->NextLatestId;
    _clientIdByRemoteUser[remoteUser] = taken->Id;
    return taken->Id;
}

void ServerPeer::Refuse(const OnIncomingConnectionRequestInfo& info, const std::string& reason) {
    Log::Warning("[ServerPeer] REFUSED " + info.RemoteUserId.ToString() + " — " + reason);
    // Closing the asked-for connection tells the requester no.
    if (P2PInterface* p2p = _transport->P2P()) {
        // Names the socket the request came in on, taken from the request itself.
        const P2PConnectionOptions refused{_localUserId, info.RemoteUserId, info.Socket};
        GuardedCall("CloseConnection", [p2p, &refused] { return p2p->CloseConnection(refused); });
    }
}

// Handles one request in a fixed order: settle any record the player already has, decide on
// admission, find its id, add the record, listen for establishment, and only then accept. Each
// failure after the record is added takes it out again.
void ServerPeer::OnPeerConnectionRequest(const OnIncomingConnectionRequestInfo& info) {
    const std::string remoteUser = info.RemoteUserId.ToString();
    if (const Connection* existing = FindByRemote(info.RemoteUserId)) {
        if (_establishedRemoteUsers.count(remoteUser) != 0) {
            Log::Info("[ServerPeer] IGNORED duplicate from " + remoteUser + " — live established peer");
            return;
        }
        Log::Info("[ServerPeer] EVICT zombie (accepted, never established) for " + remoteUser +
                  " — allowing reconnect");
        // Copied because the eviction erases the table element that the pointer refers to.
        const Connection zombie = *existing;
        // Closing the zombie's link would refuse the very request about to
        // be accepted when both name the same socket: the accept replaces it.
        const bool sameLink = zombie.SocketId.has_value() && zombie.SocketId->SocketName == info.Socket.SocketName;
        EvictClientConnection(zombie, !sameLink);
    }
    // Left empty when no predicate is set, which Decide treats differently from false: empty goes
    // on to the count, false refuses at once.
    std::optional<bool> predicateAccepts;
    if (_admissionPredicate) {
        predicateAccepts = _admissionPredicate(info.RemoteUserId);
    }
    // The count is taken after the eviction, so a player does not compete with its own stale
    // record. With a maximum of 4 and four records, one of them the asker's unestablished one, the
    // count is 3 and the player is admitted.
    const AdmissionVerdict verdict =
        ServerAdmissionRules::Decide(predicateAccepts, static_cast<int>(_clients.size()), _maximumClients);
    if (verdict != AdmissionVerdict::Admit) {
        Refuse(info, ServerAdmissionRules::Describe(verdict));
        return;
    }
    // Asked for only after admission, so refused players use up no ids.
    const std::optional<int> id = IdFor(remoteUser);
    if (!id.has_value()) {
        Refuse(info, "no connection id left");
        return;
    }
    const Connection record{*id, info.LocalUserId, info.RemoteUserId, info.Socket};
    // The record must be in the table before the accept, since a closed link or a repeated request
    // is matched to a player through it.
    _clients.push_back(record);
    Log::Info("[ServerPeer] ACCEPT " + remoteUser + " id=" + std::to_string(*id) +
              " (_clients count=" + std::to_string(_clients.size()) + ")");
    P2PInterface* p2p = _transport->P2P();
    if (p2p == nullptr) {
        RemoveRecord(record);
        return;
    }
    std::weak_ptr<int> alive = Lifetime();
    // Registered before the accept so that an establishment following at once is not missed.
    const std::uint64_t handle = p2p->AddNotifyPeerConnectionEstablished(
        {info.LocalUserId, info.Socket}, [this, alive, record](const OnPeerConnectionEstablishedInfo& established) {
            if (!alive.expired()) {
                OnPeerConnectionEstablished(record, established);
            }
        });
    _establishPeerConnectionEventHandles.emplace_back(record, handle);
    const P2PConnectionOptions accepted{_localUserId, info.RemoteUserId, info.Socket};
    const Result result = GuardedCall("AcceptConnection", [p2p, &accepted] { return p2p->AcceptConnection(accepted); });
    // Undoes both steps made for this attempt. The id stays mapped to the player, so a later try
    // gets the same one.
    if (result != Result::Success) {
        RemoveEstablishHandle(record);
        RemoveRecord(record);
        Log::Error("[ServerPeer] Failed to accept connection from " + remoteUser + " with handle #" +
                   info.Socket.SocketName + " and connection id " + std::to_string(*id) + ". " + ResultName(result));
    }
}

// Moves a player from accepted to established: the one-off establishment notification is swapped
// for closed and interrupted ones, the player is marked, and the transport is told.
void ServerPeer::OnPeerConnectionEstablished(const Connection& record, const OnPeerConnectionEstablishedInfo& info) {
    // The notification is per socket: it speaks of whichever player got
    // through, and only that player's record is now established.
    if (info.RemoteUserId != record.RemoteUserId) {
        return;
    }
    RemoveEstablishHandle(record);
    P2PInterface* p2p = _transport->P2P();
    if (p2p == nullptr) {
        return;
    }
    const std::string remoteUser = record.RemoteUserId.ToString();
    const P2PNotifyOptions options{record.LocalUserId, record.SocketId};
    std::weak_ptr<int> alive = Lifetime();
    const std::uint64_t closeHandle = p2p->AddNotifyPeerConnectionClosed(
        options, [this, alive, record](const OnRemoteConnectionClosedInfo& closed) {
            if (!alive.expired()) {
                OnPeerConnectionClosed(record, closed);
            }
        });
    // One closed notification is kept per player. An older one is unregistered before the new
    // handle takes its place, or a single close would call back twice; an equal handle is left
    // alone, since removing it would remove the new registration too.
    const auto existingClose = _closePeerConnectionEventHandles.find(remoteUser);
    if (existingClose == _closePeerConnectionEventHandles.end()) {
        _closePeerConnectionEventHandles[remoteUser] = closeHandle;
    } else if (existingClose->second == closeHandle) {
        Log::Warning("[ServerPeer.OnPeerConnectionEstablished] Existing close peer connection handle for remote user id " +
                     remoteUser + " with handle #" + std::to_string(existingClose->second) +
                     " is the same as the new handle #" + std::to_string(closeHandle));
    } else {
        Log::Warning(
            "[ServerPeer.OnPeerConnectionEstablished] Removing existing close peer connection handle for remote user id " +
            remoteUser + " with handle #" + std::to_string(existingClose->second) + " and adding new handle #" +
            std::to_string(closeHandle));
        RemoveClosePeerConnectionHandle(remoteUser);
        _closePeerConnectionEventHandles[remoteUser] = closeHandle;
    }
    // An interruption handler already present is kept. Its callback uses the captured record only
    // for the remote user id, which is the same for a returning player.
    if (_interruptedPeerConnectionEventHandles.count(remoteUser) == 0) {
        _interruptedPeerConnectionEventHandles[remoteUser] = p2p->AddNotifyPeerConnectionInterrupted(
            options, [this, alive, record](const OnPeerConnectionInterruptedInfo& interrupted) {
                if (!alive.expired()) {
                    OnPeerConnectionInterrupted(record, interrupted);
                }
            });
    }
    // Marked before the event is raised, so that a listener that stops the connection straight
    // away gets the full teardown, which reports Stopped, and not the silent eviction.
    _establishedRemoteUsers.insert(remoteUser);
    _transport->RaiseRemoteConnectionState(RemoteConnectionState::Started, record.Id);
    Log::Info("[ServerPeer.OnPeerConnectionEstablished] Established connection from " + info.RemoteUserId.ToString() +
              " with handle #" + info.Socket.SocketName + " and connection id " + std::to_string(record.Id) + ".");
}

void ServerPeer::OnPeerConnectionClosed(const Connection& record, const OnRemoteConnectionClosedInfo& info) {
    if (info.RemoteUserId != record.RemoteUserId) {
        return;
    }
    const std::string remoteUser = info.RemoteUserId.ToString();
    Log::Info("[ServerPeer] CLOSED callback for " + remoteUser + " reason=" + ReasonName(info.Reason));
    // Looks up the record as it is now, not the one captured at establishment. A player already
    // removed by another path is found missing here, and Stopped is not raised twice.
    const Connection* found = FindByRemote(info.RemoteUserId);
    if (found == nullptr) {
        Log::Warning("[ServerPeer.OnPeerConnectionClosed] Failed to find connection for remote user id " +
                     remoteUser + ".");
        return;
    }
    // Copied because the teardown erases the element and the id is still needed for the log.
    const Connection closed = *found;
    TearDownEstablishedClient(closed);
    Log::Info("[ServerPeer.OnPeerConnectionClosed] Closed connection from " + remoteUser + " with connection id " +
              std::to_string(closed.Id) + ".");
}

void ServerPeer::OnPeerConnectionInterrupted(const Connection& record, const OnPeerConnectionInterruptedInfo& info) {
    if (info.RemoteUserId != record.RemoteUserId) {
        return;
    }
    const std::string remoteUser = info.RemoteUserId.ToString();
    // One countdown per player: further interruptions while it runs do not restart or extend it.
    if (_pendingProactiveClose.count(remoteUser) != 0) {
        return;
    }
    // Adding 0.5 before the cast rounds to the nearest second: 3.0 becomes 3.5 and prints as 3.
    Log::Info("[ServerPeer] INTERRUPTED " + remoteUser + " — " +
              std::to_string(static_cast<int>(ProactiveCloseGraceSeconds + 0.5f)) + "s grace then proactive close");
    // Kept before the routine starts, so that its end can erase the entry.
    _pendingProactiveClose[remoteUser] = {};
    const Platform::Engine::RoutineHandle routine = _transport->StartPeerRoutine(ProactiveCloseAfterGrace(remoteUser));
    // Looked up again instead of assigned by key. If the routine had already finished and erased
    // its entry, assigning would bring it back, and every later interruption of this player would
    // be ignored.
    const auto pending = _pendingProactiveClose.find(remoteUser);
    if (pending != _pendingProactiveClose.end()) {
        pending->second = routine;
    }
}

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's string would dangle after the wait.
Routine ServerPeer::ProactiveCloseAfterGrace(std::string remoteUser) {
    co_await Platform::Engine::WaitForSecondsRealtime{ProactiveCloseGraceSeconds};
    // Erased before the teardown, which would otherwise find the entry and stop the very routine
    // it is being called from.
    _pendingProactiveClose.erase(remoteUser);
    // The player may have been removed during the wait, so the record is searched for afresh and a
    // missing one ends the routine quietly.
    const Connection* found = FindByRemote(ProductUserId::FromString(remoteUser));
    if (found != nullptr) {
        Log::Info("[ServerPeer] PROACTIVE CLOSE " + remoteUser +
                  " — interrupted past grace, freeing slot for fast reconnect");
        const Connection interrupted = *found;
        TearDownEstablishedClient(interrupted);
    }
}

// ---------------------------------------------------------------- teardown

void ServerPeer::RemoveClosePeerConnectionHandle(const std::string& remoteUser) {
    const auto found = _closePeerConnectionEventHandles.find(remoteUser);
    if (found == _closePeerConnectionEventHandles.end()) {
        return;
    }
    // Without a platform the services are not called, but the entry is dropped all the same.
    if (P2PInterface* p2p = _transport->P2P()) {
        p2p->RemoveNotifyPeerConnectionClosed(found->second);
    }
    _closePeerConnectionEventHandles.erase(found);
}

void ServerPeer::RemoveEstablishHandle(const Connection& record) {
    // Matched on the whole record, not the player alone. Finding none is normal: an established
    // player's entry has already been removed.
    const auto found = std::find_if(_establishPeerConnectionEventHandles.begin(),
                                    _establishPeerConnectionEventHandles.end(),
                                    [&record](const auto& entry) { return entry.first == record; });
    if (found == _establishPeerConnectionEventHandles.end()) {
        return;
    }
    if (P2PInterface* p2p = _transport->P2P()) {
        p2p->RemoveNotifyPeerConnectionEstablished(found->second);
    }
    _establishPeerConnectionEventHandles.erase(found);
}

void ServerPeer::CloseEosConnection(const Connection& record) {
    if (P2PInterface* p2p = _transport->P2P()) {
        const P2PConnectionOptions closed{_localUserId, record.RemoteUserId, _socketId};
        // The result is not looked at: callers go on to clear their own tables whatever the
        // services answer.
        GuardedCall("CloseConnection", [p2p, &closed] { return p2p->CloseConnection(closed); });
    }
}

// Erasing shifts the vector, so pointers from FindById and FindByRemote must not be used
// afterwards. That is why callers pass a copy of the record.
void ServerPeer::RemoveRecord(const Connection& record) {
    const auto found = std::find(_clients.begin(), _clients.end(), record);
    if (found != _clients.end()) {
        _clients.erase(found);
    }
}

// Full removal of an established player, shared by a remote close, an expired countdown and a stop
// from this side. The record must not be a reference into the table, because its id is read after
// the entry is erased.
void ServerPeer::TearDownEstablishedClient(const Connection& record) {
    const std::string remoteUser = record.RemoteUserId.ToString();
    const auto pending = _pendingProactiveClose.find(remoteUser);
    if (pending != _pendingProactiveClose.end()) {
        // The handle is copied out and the entry erased first, so the map no longer lists a
        // countdown that is being stopped.
        const Platform::Engine::RoutineHandle routine = pending->second;
        _pendingProactiveClose.erase(pending);
        _transport->StopPeerRoutine(routine);
    }
    RemoveClosePeerConnectionHandle(remoteUser);
    const auto interrupted = _interruptedPeerConnectionEventHandles.find(remoteUser);
    if (interrupted != _interruptedPeerConnectionEventHandles.end()) {
        if (P2PInterface* p2p = _transport->P2P()) {
            p2p->RemoveNotifyPeerConnectionInterrupted(interrupted->second);
        }
        _interruptedPeerConnectionEventHandles.erase(interrupted);
    }
    CloseEosConnection(record);
    _establishedRemoteUsers.erase(remoteUser);
    RemoveRecord(record);
    // Raised last, so a listener that asks for this id already finds no record and gets Stopped.
    _transport->RaiseRemoteConnectionState(RemoteConnectionState::Stopped, record.Id);
}

// Removal for a player that was accepted but not established. No Stopped is raised, because
// Started is raised only on establishment and the networking layer has not heard of this
// connection.
void ServerPeer::EvictClientConnection(const Connection& record, bool closeLink) {
    RemoveEstablishHandle(record);
    RemoveClosePeerConnectionHandle(record.RemoteUserId.ToString());
    if (closeLink) {
        CloseEosConnection(record);
    }
    _establishedRemoteUsers.erase(record.RemoteUserId.ToString());
    RemoveRecord(record);
}

// ---------------------------------------------------------------- queries

const Connection* ServerPeer::FindById(int connectionId) const {
    // The result points into the table and holds only until the table next changes; null means no
    // record has this id.
    const auto found = std::find_if(_clients.begin(), _clients.end(),
                                    [connectionId](const Connection& record) { return record.Id == connectionId; });
    return found != _clients.end() ? &*found : nullptr;
}

const Connection* ServerPeer::FindByRemote(const ProductUserId& remoteUserId) const {
    const auto found = std::find_if(_clients.begin(), _clients.end(), [&remoteUserId](const Connection& record) {
        return record.RemoteUserId == remoteUserId;
    });
    return found != _clients.end() ? &*found : nullptr;
}

RemoteConnectionState ServerPeer::GetRemoteConnectionState(int connectionId) const {
    // Goes by the presence of a record alone, so an accepted player still waiting for
    // establishment also reads as Started.
    return FindById(connectionId) != nullptr ? RemoteConnectionState::Started : RemoteConnectionState::Stopped;
}

std::string ServerPeer::GetConnectionAddress(int connectionId) const {
    const Connection* record = FindById(connectionId);
    // An id without a record gives an empty string, not an error.
    return record != nullptr ? record->RemoteUserId.ToString() : std::string();
}

// ---------------------------------------------------------------- packets

void ServerPeer::ReceivePass() {
    if (_connectionState != LocalConnectionState::Started) {
        return;
    }
    // The queue is swapped out before delivery. Packets that a listener causes the client host to
    // send land in the emptied member and wait for the next pass, so the loop cannot feed itself
    // or have its queue changed beneath it.
    std::deque<LocalPacket> fromClientHost;
    fromClientHost.swap(_clientHostIncoming);
    for (const LocalPacket& packet : fromClientHost) {
        _transport->RaiseServerReceivedData(
            std::span<const std::uint8_t>(packet.Data.data(), static_cast<std::size_t>(packet.Length)), packet.Channel,
            Quillnet::CLIENT_HOST_ID);
    }
    // Read once, to bound the pass: with 5 packets waiting there are at most 5 receive attempts,
    // and packets arriving meanwhile are left for later. An attempt that yields nothing still
    // counts.
    const int waiting = GetIncomingPacketQueueCurrentPacketCount();
    for (int attempt = 0; attempt < waiting; ++attempt) {
        const std::optional<ReceivedPacket> packet = Receive(_localUserId);
        if (!packet.has_value()) {
            continue;
        }
        // A sender without a record is dropped; the others behind it still
        // get through in this pass.
        const Connection* record = FindByRemote(packet->Sender);
        if (record == nullptr) {
            continue;
        }
        _transport->RaiseServerReceivedData(packet->Bytes, packet->Channel, record->Id);
    }
}

void ServerPeer::SendToClient(Channel channel, std::span<const std::uint8_t> bytes, int connectionId) {
    if (_connectionState != LocalConnectionState::Started) {
        return;
    }
    // The in-process client has no record, so it must be handled before the table lookup, which
    // would report its id as missing.
    if (connectionId == Quillnet::CLIENT_HOST_ID) {
        if (_clientHost != nullptr) {
            _clientHost->ReceivedFromLocalServer(LocalPacket(bytes, channel));
        }
        return;
    }
    const Connection* record = FindById(connectionId);
    if (record == nullptr) {
        Log::Error("ConnectionId " + std::to_string(connectionId) + " does not exist, data will not be sent.");
        return;
    }
    const Result result = Send(_localUserId, record->RemoteUserId, _socketId, channel, bytes);
    if (result == Result::Success) {
        return;
    }
    // These two results are taken to mean the link is gone, so the player is removed at once.
    // Other failures are only logged and leave the record for the next send.
    if (result == Result::NoConnection || result == Result::InvalidParameters) {
        Log::Info("Connection to " + std::to_string(connectionId) + " was lost.");
        // This erases the element that record points to, so nothing may use the pointer after the
        // call.
        StopConnection(connectionId);
        return;
    }
    Log::Error("Could not send: " + ResultName(result));
}

bool ServerPeer::StopConnection(int connectionId) {
    // Reports true for this id even when no client host is set.
    if (connectionId == Quillnet::CLIENT_HOST_ID) {
        if (_clientHost != nullptr) {
            _clientHost->Stop();
        }
        return true;
    }
    const Connection* record = FindById(connectionId);
    if (record == nullptr) {
        return false;
    }
    // The services tell only the other end of a close this side asked for,
    // so the record goes now and the networking layer hears of it now.
    const Connection stopped = *record;
    // The mark decides which removal fits: a player whose Started was raised must also get its
    // Stopped, while one still pending is dropped without an event.
    if (_establishedRemoteUsers.count(stopped.RemoteUserId.ToString()) != 0) {
        TearDownEstablishedClient(stopped);
    } else {
        EvictClientConnection(stopped, true);
    }
    return true;
}

// ---------------------------------------------------------------- in-process client

void ServerPeer::ReceivedFromClientHost(LocalPacket packet) {
    // Packets are dropped unless the client host is Started. Accepted ones wait in the queue for
    // the next receive pass, so local data reaches the server in the same pass as remote data.
    if (_clientHost != nullptr && _clientHost->GetLocalConnectionState() == LocalConnectionState::Started) {
        _clientHostIncoming.push_back(std::move(packet));
    }
}

void ServerPeer::HandleClientHostConnectionStateChange(LocalConnectionState state) {
    // Starting and Stopping have no counterpart to report on the remote side, so passing them is
    // treated as a caller's error.
    if (state != LocalConnectionState::Started && state != LocalConnectionState::Stopped) {
        throw std::invalid_argument("state");
    }
    const RemoteConnectionState remote =
        state == LocalConnectionState::Started ? RemoteConnectionState::Started : RemoteConnectionState::Stopped;
    // Reported straight to the transport under the fixed id, since the table and the established
    // marks cover remote players only.
    _transport->RaiseRemoteConnectionState(remote, Quillnet::CLIENT_HOST_ID);
}

}  // namespace Hobnook::Net::Transports
