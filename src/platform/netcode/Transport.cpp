/*
 * Supplies the default behaviour that concrete transports inherit or override: stored settings, a
 * fixed MTU, and helpers that stamp state events with the index given to Initialize. An override
 * of Initialize must still call this one, or the index stays 0 and the manager null.
 */
#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

void Transport::Initialize(NetworkManager* manager, int transportIndex) {
    _manager = manager;
    _transportIndex = transportIndex;
}

int Transport::GetMtu(Channel channel) const {
    (void)channel;
    return DefaultMtu;
}

bool Transport::IsLocalTransport(int connectionId) const {
    (void)connectionId;
    return false;
}

void Transport::SetServerBindAddress(const std::string& address, IpAddressType type) {
    _serverBindAddress = address;
    _serverAddressType = type;
}

void Transport::SetTimeout(float seconds, bool server) {
    // Negative values become 0, and so does NaN, because it fails the comparison.
    const float value = seconds > 0.0f ? seconds : 0.0f;
    (server ? _serverTimeout : _clientTimeout) = value;
}

void Transport::Shutdown() {
    // Client first, so on a host it stops while its server is still up.
    StopConnection(false);
    StopConnection(true);
}

void Transport::RaiseClientState(LocalConnectionState state) {
    OnClientConnectionState.Raise(ClientConnectionStateArgs{state, _transportIndex});
}

void Transport::RaiseServerState(LocalConnectionState state) {
    OnServerConnectionState.Raise(ServerConnectionStateArgs{state, _transportIndex});
}

void Transport::RaiseRemoteState(RemoteConnectionState state, int connectionId) {
    OnRemoteConnectionState.Raise(RemoteConnectionStateArgs{state, connectionId, _transportIndex});
}

}  // namespace Platform::Netcode
