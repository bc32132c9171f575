#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/netcode/NetObjectRef.h"
#include "platform/netcode/NetworkConnection.h"

namespace Platform::Netcode {

class NetworkManager;
class NetworkObject;
class RpcSlot;
class SyncField;

// The base of every networked component. It sits on an object (or a child of
// an object) that has a NetworkObject; its synced fields and remote calls are
// members constructed with `this`, in the order that is their wire index.
//
// Callbacks, on every peer where they apply:
//   OnStartNetwork / OnStopNetwork   the object becomes networked on this peer / stops
//   OnStartServer  / OnStopServer    the server side spawns / despawns it
//   OnStartClient  / OnStopClient    the client side spawns / despawns it
//   OnNetworkTick                    each network step while spawned
// A host runs both the server and the client ones (server first).
class NetworkBehaviour : public Engine::Component {
public:
    // The fixed text of the warning server-only operations log off the server.
    static constexpr const char* ServerNotActiveText = "server is not active";
    static constexpr const char* ClientNotActiveText = "client is not active";
    // Logs "<operation>: server is not active" as a warning.
    static void WarnServerNotActive(std::string_view operation);

    NetworkObject* GetNetworkObject() const { return _networkObject; }
    NetworkManager* Manager() const;
    int BehaviourIndex() const { return _behaviourIndex; }

    bool IsServerInitialized() const;
    bool IsClientInitialized() const;
    // Networked on this peer (server or client side spawned).
    bool IsNetworked() const { return IsServerInitialized() || IsClientInitialized(); }
    bool IsHost() const { return IsServerInitialized() && IsClientInitialized(); }
    bool IsSpawned() const;
    bool IsOwner() const;
    // -1 when not spawned.
    int ObjectId() const;
    const NetworkConnection& Owner() const;
    // The object a reference names on this peer's side (the server's table on
    // the server, the client's elsewhere); nullptr for none or unknown.
    NetworkObject* ResolveObject(NetObjectRef reference) const;

    virtual void OnStartNetwork() {}
    virtual void OnStopNetwork() {}
    virtual void OnStartServer() {}
    virtual void OnStopServer() {}
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    // Once per network step while spawned on this peer (once on a host), after
    // what arrived has been applied and before changes go out. This base version
    // only notes that the behaviour has nothing to do each step, so that the
    // manager stops calling it: an override does not call it.
    virtual void OnNetworkTick();
    bool HasNoNetworkTick() const { return _hasNoNetworkTick; }

    // ---- for the layer's fields, calls and manager ----
    int RegisterField(SyncField* field);
    int RegisterRpc(RpcSlot* rpc);
    const std::vector<SyncField*>& Fields() const { return _fields; }
    const std::vector<RpcSlot*>& Rpcs() const { return _rpcs; }
    void MarkDirty();
    bool IsDirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }

private:
    friend class NetworkObject;

    NetworkObject* _networkObject = nullptr;
    int _behaviourIndex = -1;
    std::vector<SyncField*> _fields;
    std::vector<RpcSlot*> _rpcs;
    bool _dirty = false;
    bool _hasNoNetworkTick = false;
};

}  // namespace Platform::Netcode
