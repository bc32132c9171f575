/*
 * Holds the sending side of a remote call: each send checks that this peer may make the call, then
 * passes the written arguments to the manager. A call that fails a check is logged as a warning
 * and dropped, with no error returned to the caller.
 */
#include "platform/netcode/RpcSlot.h"

#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkManager.h"

namespace Platform::Netcode {

// The owner must not be null. Registration happens while the derived call is still being built, so
// RegisterRpc must not use its virtual methods.
RpcSlot::RpcSlot(NetworkBehaviour* owner, std::string name, RpcKind kind, Channel channel)
    : _owner(owner),
      _name(std::move(name)),
      _kind(kind),
      _channel(channel),
      _rpcIndex(owner->RegisterRpc(this)) {}

void RpcSlot::SendToServer(const NetWriter& arguments) const {
    NetworkManager* manager = _owner->Manager();
    if (manager == nullptr || !_owner->IsClientInitialized()) {
        Engine::Log::Warning(_name + ": " + NetworkBehaviour::ClientNotActiveText);
        return;
    }
    // ServerRpc requires ownership; ServerRpcFromAnySender keeps the default of false and passes
    // here from any running client.
    if (RequiresOwnership() && !_owner->IsOwner()) {
        Engine::Log::Warning(_name + ": only the owner may call this");
        return;
    }
    manager->SendServerRpc(*_owner, *this, arguments);
}

void RpcSlot::SendToObservers(const NetWriter& arguments) const {
    NetworkManager* manager = _owner->Manager();
    if (manager == nullptr || !_owner->IsServerInitialized()) {
        NetworkBehaviour::WarnServerNotActive(_name);
        return;
    }
    manager->SendObserversRpc(*_owner, *this, arguments);
}

void RpcSlot::SendToTarget(const NetworkConnection& target, const NetWriter& arguments) const {
    NetworkManager* manager = _owner->Manager();
    if (manager == nullptr || !_owner->IsServerInitialized()) {
        NetworkBehaviour::WarnServerNotActive(_name);
        return;
    }
    manager->SendTargetRpc(*_owner, *this, target, arguments);
}

}  // namespace Platform::Netcode
