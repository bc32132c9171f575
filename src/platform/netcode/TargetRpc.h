/*
 * Packs typed arguments into bytes for one connection and, on arrival, unpacks them and calls the
 * stored handler. Args fixes both the order written and the order read, so both peers must declare
 * the same types in the same order.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/RpcArguments.h"
#include "platform/netcode/RpcSlot.h"

namespace Platform::Netcode {

// A call from the server to one client connection. Sending off the server
// warns and sends nothing.
template <typename... Args>
class TargetRpc : public RpcSlot {
public:
    using Handler = std::function<void(const Args&...)>;

    TargetRpc(NetworkBehaviour* owner, std::string name, Handler handler, Channel channel = Channel::Reliable)
        : RpcSlot(owner, std::move(name), RpcKind::Target, channel), _handler(std::move(handler)) {}

    void Send(const NetworkConnection& target, const Args&... args) const {
        NetWriter writer;
        RpcArguments::Write(writer, args...);
        SendToTarget(target, writer);
    }

    bool Invoke(NetReader& reader, NetworkConnection* sender) override {
        (void)sender;
        // Args is spelled out because the reader holds only bytes and cannot supply the types.
        return RpcArguments::ReadAndCall<Args...>(reader, _handler);
    }

private:
    Handler _handler;
};

}  // namespace Platform::Netcode
