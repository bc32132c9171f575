#pragma once

#include <string>
#include <vector>

namespace Platform::Netcode {

class NetworkObject;

// One client as the layer sees it. On the server: each connected client, with
// the objects it owns. On a client: the owners of objects it was told about
// (only the id is known there). Id -1 is "no connection".
class NetworkConnection {
public:
    static constexpr int NoClient = -1;

    NetworkConnection() = default;
    explicit NetworkConnection(int clientId) : _clientId(clientId) {}

    int ClientId() const { return _clientId; }
    bool IsValid() const { return _clientId >= 0; }
    // Connected and not yet disconnected.
    bool IsActive() const { return _active && IsValid(); }
    // This is the process's own client (the host's client when hosting).
    bool IsLocalClient() const { return _localClient; }
    // Has received the current state and observes spawned objects.
    bool IsReady() const { return _ready; }
    const std::vector<NetworkObject*>& Objects() const { return _objects; }
    int TransportIndex() const { return _transportIndex; }

private:
    friend class NetworkManager;

    int _clientId = NoClient;
    bool _active = false;
    bool _localClient = false;
    bool _ready = false;
    int _transportIndex = 0;
    std::vector<NetworkObject*> _objects;
};

}  // namespace Platform::Netcode
