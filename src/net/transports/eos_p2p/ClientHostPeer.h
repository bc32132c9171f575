#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "net/transports/eos_p2p/CommonPeer.h"
#include "platform/engine/Routine.h"

namespace Hobnook::Net::Transports {

class ServerPeer;

// The host's own client. Its packets are copied into queues between it and
// the server side, never sent through the services; the server knows it
// as connection 32767.
class ClientHostPeer : public CommonPeer {
public:
    // How long the in-process client waits for its server to start.
    static constexpr float ServerStartDeadlineSeconds = 30.0f;

    ~ClientHostPeer() override;

    // False without a server, when already running, or when the server is
    // neither starting nor started.
    bool Start(ServerPeer* server);
    bool Stop();
    void ReceivePass();
    void ReceivedFromLocalServer(LocalPacket packet);
    void SendToServer(Platform::Netcode::Channel channel, std::span<const std::uint8_t> bytes);

    void SetLocalConnectionState(Platform::Netcode::LocalConnectionState state, bool server) override;

    // Called by the server peer when it stops or forgets this client.
    void DetachServer() { _server = nullptr; }

private:
    Platform::Engine::Routine StartClientHostOnServerStart();

    ServerPeer* _server = nullptr;
    std::deque<LocalPacket> _incoming;
    Platform::Engine::RoutineHandle _startRoutine;
};

}  // namespace Hobnook::Net::Transports
