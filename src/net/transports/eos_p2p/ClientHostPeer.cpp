/*
 * Connects the host's own client to the server in the same process. Start registers the client
 * with the server and launches a routine that waits for the server to be Started; after that,
 * SendToServer hands packets straight to the server, and packets from the server queue up until
 * ReceivePass raises them. State changes go through SetLocalConnectionState, which also tells the
 * server when the client has started or stopped.
 */
#include "net/transports/eos_p2p/ClientHostPeer.h"

#include "net/transports/eos_p2p/Quillnet.h"
#include "net/transports/eos_p2p/ServerPeer.h"
#include "platform/engine/Time.h"

namespace Hobnook::Net::Transports {

using Platform::Engine::Routine;
using Platform::Netcode::Channel;
using Platform::Netcode::LocalConnectionState;

ClientHostPeer::~ClientHostPeer() = default;

bool ClientHostPeer::Start(ServerPeer* server) {
    if (server == nullptr) {
        return false;
    }
    _server = server;
    server->SetClientHostPeer(this);
    const LocalConnectionState serverState = server->GetLocalConnectionState();
    const bool serverUp = serverState == LocalConnectionState::Starting || serverState == LocalConnectionState::Started;
    if (_connectionState != LocalConnectionState::Stopped || !serverUp) {
        return false;
    }
    SetLocalConnectionState(LocalConnectionState::Starting, false);
    _startRoutine = _transport->StartPeerRoutine(StartClientHostOnServerStart());
    return true;
}

// Checks the server once a frame until it is Started, the client is detached or 30 s have passed.
// The state is read again after the loop, so the client ends as Started or Stopped whichever
// condition ended the wait.
Routine ClientHostPeer::StartClientHostOnServerStart() {
    const double deadline = Platform::Engine::Time::TimeAsDouble() + ServerStartDeadlineSeconds;
    while (Platform::Engine::Time::TimeAsDouble() < deadline && _server != nullptr &&
           _server->GetLocalConnectionState() != LocalConnectionState::Started) {
        co_await Platform::Engine::NextFrame{};
    }
    // Cleared before the state change, because a handler of that event may call Stop, which would
    // otherwise stop the routine that is running right here.
    _startRoutine = {};
    const bool serverStarted =
        _server != nullptr && _server->GetLocalConnectionState() == LocalConnectionState::Started;
    SetLocalConnectionState(serverStarted ? LocalConnectionState::Started : LocalConnectionState::Stopped, false);
}

void ClientHostPeer::SetLocalConnectionState(LocalConnectionState state, bool server) {
    const LocalConnectionState before = _connectionState;
    CommonPeer::SetLocalConnectionState(state, server);
    // A handler run by the base call may already have stopped the client. Stop clears _server, so
    // the outdated Started is then not passed on.
    if (before == state || _server == nullptr) {
        return;
    }
    if (state == LocalConnectionState::Started || state == LocalConnectionState::Stopped) {
        _server->HandleClientHostConnectionStateChange(state);
    }
}

bool ClientHostPeer::Stop() {
    if (_connectionState == LocalConnectionState::Stopped || _connectionState == LocalConnectionState::Stopping) {
        return false;
    }
    if (_startRoutine) {
        _transport->StopPeerRoutine(_startRoutine);
        _startRoutine = {};
    }
    ClearQueue(_incoming);
    // Both changes happen while _server is still set, since the server learns of Stopped through
    // it. Only then is the link cut on both sides.
    SetLocalConnectionState(LocalConnectionState::Stopping, false);
    SetLocalConnectionState(LocalConnectionState::Stopped, false);
    if (_server != nullptr) {
        _server->SetClientHostPeer(nullptr);
        _server = nullptr;
    }
    return true;
}

void ClientHostPeer::ReceivePass() {
    if (_connectionState != LocalConnectionState::Started) {
        return;
    }
    std::deque<LocalPacket> packets;
    // Swapping lets handlers cause new packets without changing the deque being walked. With three
    // packets waiting, a fourth that arrives during the loop stays queued for the next pass.
    packets.swap(_incoming);
    for (const LocalPacket& packet : packets) {
        _transport->RaiseClientReceivedData(
            std::span<const std::uint8_t>(packet.Data.data(), static_cast<std::size_t>(packet.Length)),
            packet.Channel);
    }
}

void ClientHostPeer::ReceivedFromLocalServer(LocalPacket packet) {
    _incoming.push_back(std::move(packet));
}

void ClientHostPeer::SendToServer(Channel channel, std::span<const std::uint8_t> bytes) {
    // Both ends have to be Started; otherwise the packet is dropped without an error.
    if (_connectionState != LocalConnectionState::Started || _server == nullptr ||
        _server->GetLocalConnectionState() != LocalConnectionState::Started) {
        return;
    }
    _server->ReceivedFromClientHost(LocalPacket(bytes, channel));
}

}  // namespace Hobnook::Net::Transports
