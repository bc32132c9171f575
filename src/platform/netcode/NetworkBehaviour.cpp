/*
 * Answers a component's questions about its networked state by forwarding them to the
 * NetworkObject it is attached to, and keeps the lists and the dirty flag used for syncing. With
 * no NetworkObject, the queries fall back to "not networked" values instead of failing. MarkDirty
 * links the two halves: it records a change and, on the server, hands the behaviour to the
 * manager's queue.
 */
#include "platform/netcode/NetworkBehaviour.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Platform::Netcode {

void NetworkBehaviour::WarnServerNotActive(std::string_view operation) {
    Engine::Log::Warning(std::string(operation) + ": " + ServerNotActiveText);
}

NetworkManager* NetworkBehaviour::Manager() const {
    return _networkObject != nullptr ? _networkObject->Manager() : nullptr;
}

bool NetworkBehaviour::IsServerInitialized() const {
    return _networkObject != nullptr && _networkObject->IsServerInitialized();
}

bool NetworkBehaviour::IsClientInitialized() const {
    return _networkObject != nullptr && _networkObject->IsClientInitialized();
}

bool NetworkBehaviour::IsSpawned() const {
    return _networkObject != nullptr && _networkObject->IsSpawned();
}

bool NetworkBehaviour::IsOwner() const {
    return _networkObject != nullptr && _networkObject->IsOwner();
}

int NetworkBehaviour::ObjectId() const {
    return _networkObject != nullptr ? _networkObject->ObjectId() : -1;
}

const NetworkConnection& NetworkBehaviour::Owner() const {
    // Returned by reference, so the fallback has to outlive the call; its client id is -1.
    static const NetworkConnection none;
    return _networkObject != nullptr ? _networkObject->Owner() : none;
}

NetworkObject* NetworkBehaviour::ResolveObject(NetObjectRef reference) const {
    const NetworkManager* manager = Manager();
    if (manager == nullptr || reference.IsNone()) {
        return nullptr;
    }
    // A host has both sides initialized and uses the server's table, because that side is tested
    // first.
    return IsServerInitialized() ? manager->FindServerObject(reference.objectId)
                                 : manager->FindClientObject(reference.objectId);
}

int NetworkBehaviour::RegisterField(SyncField* field) {
    // The index is the position at registration, so peers must register fields in the same order.
    // The list stores the pointer and does not own the field.
    _fields.push_back(field);
    return static_cast<int>(_fields.size()) - 1;
}

int NetworkBehaviour::RegisterRpc(RpcSlot* rpc) {
    _rpcs.push_back(rpc);
    return static_cast<int>(_rpcs.size()) - 1;
}

void NetworkBehaviour::OnNetworkTick() {
    _hasNoNetworkTick = true;
}

void NetworkBehaviour::MarkDirty() {
    // Repeated changes queue the behaviour once; ClearDirty has to run before another change can
    // queue it again.
    if (_dirty) {
        return;
    }
    _dirty = true;
    if (NetworkManager* manager = Manager(); manager != nullptr && IsServerInitialized()) {
        manager->QueueDirty(this);
    }
}

}  // namespace Platform::Netcode
