#pragma once

#include <functional>
#include <string>

#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/RpcArguments.h"
#include "platform/netcode/RpcSlot.h"

namespace Platform::Netcode {

// A call from the owner's client to the server:
//   ServerRpc<std::int32_t> Chop{this, "ChopServerRpc", [this](std::int32_t n) { ... }};
// Sending warns and sends nothing when this client is not running or does
// not own the object. The server drops the call, silently, when the sender
// does not own the object or the object is not spawned on the server.
template <typename... Args>
class ServerRpc : public RpcSlot {
public:
    using Handler = std::function<void(const Args&...)>;

    ServerRpc(NetworkBehaviour* owner, std::string name, Handler handler, Channel channel = Channel::Reliable)
        : RpcSlot(owner, std::move(name), RpcKind::Server, channel), _handler(std::move(handler)) {}

    void Send(const Args&... args) const {
        NetWriter writer;
        RpcArguments::Write(writer, args...);
        SendToServer(writer);
    }

    bool RequiresOwnership() const override { return true; }

    bool Invoke(NetReader& reader, NetworkConnection* sender) override {
        (void)sender;
        return RpcArguments::ReadAndCall<Args...>(reader, _handler);
    }

private:
    Handler _handler;
};

// A call any client may send to the server; the handler gets the sender's
// connection first, to check it (active, not the host's own client, rate).
template <typename... Args>
class ServerRpcFromAnySender : public RpcSlot {
public:
    using Handler = std::function<void(NetworkConnection& sender, const Args&...)>;

    ServerRpcFromAnySender(NetworkBehaviour* owner, std::string name, Handler handler,
                           Channel channel = Channel::Reliable)
        : RpcSlot(owner, std::move(name), RpcKind::Server, channel), _handler(std::move(handler)) {}

    void Send(const Args&... args) const {
        NetWriter writer;
        RpcArguments::Write(writer, args...);
        SendToServer(writer);
    }

    bool Invoke(NetReader& reader, NetworkConnection* sender) override {
        if (sender == nullptr) {
            return true;  // nobody to answer; the call is dropped
        }
        const auto callWithSender = [this, sender](const Args&... args) { _handler(*sender, args...); };
        return RpcArguments::ReadAndCall<Args...>(reader, callWithSender);
    }

private:
    Handler _handler;
};

}  // namespace Platform::Netcode
