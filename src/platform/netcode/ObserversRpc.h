#pragma once

#include <functional>
#include <string>

#include "platform/netcode/RpcArguments.h"
#include "platform/netcode/RpcSlot.h"

namespace Platform::Netcode {

enum class ObserversOption : int { IncludeOwner = 0, ExcludeOwner = 1 };

// A call from the server to every client observing the object, the host's
// own client included (reliable and in order unless another channel is
// given; not kept for clients that join later). Sending off the server warns
// and sends nothing; a client that has not spawned the object drops it.
template <typename... Args>
class ObserversRpc : public RpcSlot {
public:
    using Handler = std::function<void(const Args&...)>;

    ObserversRpc(NetworkBehaviour* owner, std::string name, Handler handler,
                 ObserversOption option = ObserversOption::IncludeOwner, Channel channel = Channel::Reliable)
        : RpcSlot(owner, std::move(name), RpcKind::Observers, channel),
          _handler(std::move(handler)),
          _excludeOwner(option == ObserversOption::ExcludeOwner) {}

    void Send(const Args&... args) const {
        NetWriter writer;
        RpcArguments::Write(writer, args...);
        SendToObservers(writer);
    }

    bool ExcludesOwner() const override { return _excludeOwner; }

    bool Invoke(NetReader& reader, NetworkConnection* sender) override {
        (void)sender;
        return RpcArguments::ReadAndCall<Args...>(reader, _handler);
    }

private:
    Handler _handler;
    bool _excludeOwner;
};

}  // namespace Platform::Netcode
