/*
 * Carries a guest's connection to the host through the EOS peer-to-peer interface. Start launches
 * ConnectRoutine, which logs in if the transport wants that, registers for connection events, and
 * then dials the host. The established event moves the state from Starting to Started, which
 * SendToServer requires; the closed event or a send that finds the connection lost leads to Stop.
 * The user ids and the socket id are filled in by the routine only after the login, and the later
 * calls all work with those stored values.
 */
#include "net/transports/eos_p2p/ClientPeer.h"

#include "net/transports/eos_p2p/AuthDataLogin.h"
#include "net/transports/eos_p2p/Quillnet.h"
#include "platform/engine/Log.h"
#include "platform/eos/P2PInterface.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;
using Platform::Engine::Log;
using Platform::Engine::Routine;
using Platform::Netcode::Channel;
using Platform::Netcode::LocalConnectionState;

namespace {

std::string ConnectionTypeName(ConnectionEstablishedType type) {
    return type == ConnectionEstablishedType::Reconnection ? "Reconnection" : "NewConnection";
}

// Unknown and values outside the enumeration both leave the switch and give "Unknown".
std::string NatTypeName(NATType type) {
    switch (type) {
        case NATType::Open:
            return "Open";
        case NATType::Moderate:
            return "Moderate";
        case NATType::Strict:
            return "Strict";
        case NATType::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace

ClientPeer::~ClientPeer() = default;

void ClientPeer::Start() {
    _connectRoutine = _transport->StartPeerRoutine(ConnectRoutine());
}

// Does everything up to the dial and then ends; it does not wait for the host. When it succeeds
// the state is still Starting, and OnPeerConnectionEstablished takes over from there.
Routine ClientPeer::ConnectRoutine() {
    SetLocalConnectionState(LocalConnectionState::Starting, false);
    const std::shared_ptr<AuthDataLogin> login = StartAutoLogin();
    if (login != nullptr && !login->IsDone()) {
        Platform::Engine::WaitForRoutine waitForLogin{login->RunningRoutine};
        co_await waitForLogin;
    }
    const bool authenticated = AcceptAutoLogin(login.get(), "[ClientPeer]", false);
    // Nothing below waits again, so the routine runs to its end from here and Stop has no need of
    // the handle.
    _connectRoutine = {};
    if (!authenticated) {
        co_return;
    }
    const std::string localUser = _transport->LocalProductUserId();
    Log::Info("[ClientPeer] Authenticated with EOS Connect. " + localUser);
    _localUserId = ProductUserId::FromString(localUser);
    _remoteUserId = ProductUserId::FromString(_transport->RemoteProductUserId());
    _socketId = SocketId{_transport->SocketName()};
    P2PInterface* p2p = _transport->P2P();
    if (p2p == nullptr) {
        SetLocalConnectionState(LocalConnectionState::Stopped, false);
        Log::Error("[ClientPeer] AcceptConnection failed with error: " + ResultName(Result::InvalidState));
        co_return;
    }
    // On a repeated start this drops registrations left from the run before, so that one event is
    // not handled twice.
    RemoveNotifications();
    std::weak_ptr<int> alive = Lifetime();
    // Registered before the dial, so that a connection established quickly is not missed. The
    // callbacks check the weak lifetime before they touch this, because the services may call
    // after the peer is gone.
    _peerConnectionEstablishedEventHandle = p2p->AddNotifyPeerConnectionEstablished(
        {_localUserId, _socketId}, [this, alive](const OnPeerConnectionEstablishedInfo& info) {
            if (!alive.expired()) {
                OnPeerConnectionEstablished(info);
            }
        });
    _peerConnectionClosedEventHandle = p2p->AddNotifyPeerConnectionClosed(
        {_localUserId, _socketId}, [this, alive](const OnRemoteConnectionClosedInfo& info) {
            if (!alive.expired()) {
                OnPeerConnectionClosed(info);
            }
        });
    const P2PConnectionOptions dial{_localUserId, _remoteUserId, *_socketId};
    // EOS uses the same call to accept a request and to ask for a connection, so this is the dial
    // to the host. Success means only that the request was taken.
    const Result result = GuardedCall("AcceptConnection", [p2p, &dial] { return p2p->AcceptConnection(dial); });
    if (result != Result::Success) {
        SetLocalConnectionState(LocalConnectionState::Stopped, false);
        Log::Error("[ClientPeer] AcceptConnection failed with error: " + ResultName(result));
        co_return;
    }
    // The NAT type is stored and logged for information; neither the state nor the sending depends
    // on it.
    p2p->QueryNATType([this, alive](const OnQueryNATTypeCompleteInfo& info) {
        if (!alive.expired()) {
            OnQueryNATType(info);
        }
    });
}

void ClientPeer::RemoveNotifications() {
    P2PInterface* p2p = _transport->P2P();
    if (_peerConnectionEstablishedEventHandle.has_value() && p2p != nullptr) {
        p2p->RemoveNotifyPeerConnectionEstablished(*_peerConnectionEstablishedEventHandle);
    }
    if (_peerConnectionClosedEventHandle.has_value() && p2p != nullptr) {
        p2p->RemoveNotifyPeerConnectionClosed(*_peerConnectionClosedEventHandle);
    }
    // The handles are forgotten even when the interface is gone, since they mean nothing without
    // it.
    _peerConnectionEstablishedEventHandle.reset();
    _peerConnectionClosedEventHandle.reset();
}

void ClientPeer::OnPeerConnectionEstablished(const OnPeerConnectionEstablishedInfo& info) {
    // Only the host this client dialled makes it connected.
    if (info.RemoteUserId != _remoteUserId) {
        return;
    }
    // One established event is enough, so the registration goes once the host has answered. The
    // closed registration stays, as it is what reports the end of the connection.
    if (_peerConnectionEstablishedEventHandle.has_value()) {
        if (P2PInterface* p2p = _transport->P2P()) {
            p2p->RemoveNotifyPeerConnectionEstablished(*_peerConnectionEstablishedEventHandle);
        }
        _peerConnectionEstablishedEventHandle.reset();
    }
    _connectionType = ConnectionTypeName(info.ConnectionType);
    SetLocalConnectionState(LocalConnectionState::Started, false);
    Log::Info("[ClientPeer] Connection to server established. ConnectionType: " + _connectionType);
}

void ClientPeer::OnPeerConnectionClosed(const OnRemoteConnectionClosedInfo& info) {
    if (info.RemoteUserId != _remoteUserId) {
        return;
    }
    RemoveNotifications();
    Log::Info("[ClientPeer] Connection to server closed.");
    Stop();
}

void ClientPeer::OnQueryNATType(const OnQueryNATTypeCompleteInfo& info) {
    _natType = NatTypeName(info.NATType);
    Log::Info("[ClientPeer] NATType: " + _natType);
}

// Returns true only when the services confirmed the close. The state reaches Stopped in any case
// once the first check is passed, so false does not mean that the client is still running.
bool ClientPeer::Stop() {
    if (_connectionState == LocalConnectionState::Stopped || _connectionState == LocalConnectionState::Stopping) {
        return false;
    }
    // A login still running must not go on to dial after the stop.
    if (_connectRoutine) {
        _transport->StopPeerRoutine(_connectRoutine);
        _connectRoutine = {};
    }
    SetLocalConnectionState(LocalConnectionState::Stopping, false);
    // Stays empty when there is no interface or no socket id yet, for example when stopped during
    // the first login. An empty optional does not equal Success, so that case also returns false.
    std::optional<Result> closed;
    P2PInterface* p2p = _transport->P2P();
    if (p2p != nullptr && _socketId.has_value()) {
        const P2PConnectionOptions connection{_localUserId, _remoteUserId, *_socketId};
        closed = GuardedCall("CloseConnection", [p2p, &connection] { return p2p->CloseConnection(connection); });
    }
    SetLocalConnectionState(LocalConnectionState::Stopped, false);
    if (closed == Result::Success) {
        return true;
    }
    Log::Error("[ClientPeer] Failed to close connection. Error: " + (closed.has_value() ? ResultName(*closed) : ""));
    return false;
}

void ClientPeer::ReceivePass() {
    if (_connectionState == LocalConnectionState::Stopped || _connectionState == LocalConnectionState::Stopping) {
        return;
    }
    // The count is taken once, so packets arriving while handlers run wait for the next pass and
    // the loop stays bounded. It is not tied to the local user, whereas Receive is, so an attempt
    // may find nothing. With five packets for this user, one of them from a stranger, four are
    // raised and the counter grows by one.
    const int waiting = GetIncomingPacketQueueCurrentPacketCount();
    for (int attempt = 0; attempt < waiting; ++attempt) {
        const std::optional<ReceivedPacket> packet = Receive(_localUserId);
        if (!packet.has_value()) {
            continue;
        }
        if (packet->Sender != _remoteUserId) {
            ++_droppedForeignPackets;
            continue;
        }
        _transport->RaiseClientReceivedData(packet->Bytes, packet->Channel);
    }
}

void ClientPeer::SendToServer(Channel channel, std::span<const std::uint8_t> bytes) {
    if (_connectionState != LocalConnectionState::Started) {
        return;
    }
    const Result result = Send(_localUserId, _remoteUserId, _socketId, channel, bytes);
    if (result == Result::Success) {
        return;
    }
    // These two results count as a lost connection and stop the client. Other failures are logged
    // and leave it Started, so a later packet can still go through.
    if (result == Result::NoConnection || result == Result::InvalidParameters) {
        Log::Info("[ClientPeer] Connection to server was lost.");
        Stop();
        return;
    }
    Log::Error("[ClientPeer] Could not send: " + ResultName(result));
}

}  // namespace Hobnook::Net::Transports
