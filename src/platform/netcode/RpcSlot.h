#pragma once

#include <string>

#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

class NetReader;
class NetWriter;
class NetworkBehaviour;
class NetworkConnection;

enum class RpcKind : int { Server = 0, Observers = 1, Target = 2 };

// One remote call of a behaviour. Calls register with their behaviour when
// constructed, so the order in which a behaviour declares them is their wire
// index. The typed forms are ServerRpc, ServerRpcFromAnySender, ObserversRpc
// and TargetRpc.
class RpcSlot {
public:
    virtual ~RpcSlot() = default;
    RpcSlot(const RpcSlot&) = delete;
    RpcSlot& operator=(const RpcSlot&) = delete;

    const std::string& Name() const { return _name; }
    RpcKind Kind() const { return _kind; }
    Channel GetChannel() const { return _channel; }
    int RpcIndex() const { return _rpcIndex; }
    // Server calls only: whether the sender must own the object.
    virtual bool RequiresOwnership() const { return false; }
    // Observers calls only: whether the owner's client is left out.
    virtual bool ExcludesOwner() const { return false; }

    // Runs the call with arguments read from a peer's message. False, with
    // the reader failed, when the arguments are malformed; nothing runs then.
    virtual bool Invoke(NetReader& reader, NetworkConnection* sender) = 0;

protected:
    RpcSlot(NetworkBehaviour* owner, std::string name, RpcKind kind, Channel channel);

    NetworkBehaviour& Owner() const { return *_owner; }
    // Hands the written arguments to the manager, which checks the sending
    // side's rules (server running, client running and owner) and sends.
    void SendToServer(const NetWriter& arguments) const;
    void SendToObservers(const NetWriter& arguments) const;
    void SendToTarget(const NetworkConnection& target, const NetWriter& arguments) const;

private:
    NetworkBehaviour* _owner;
    std::string _name;
    RpcKind _kind;
    Channel _channel;
    int _rpcIndex;
};

}  // namespace Platform::Netcode
