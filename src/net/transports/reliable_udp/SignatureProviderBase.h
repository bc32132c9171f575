#pragma once

#include "net/transports/reliable_udp/ISignatureProvider.h"

namespace QuorvelSocket::Transport {

// A data asset that works out peers' signatures; none ships, so the library's default applies.
class SignatureProviderBase : public Core::ISignatureProvider {
public:
    std::optional<std::uint64_t> TryCompute(const Core::IPEndPoint* endPoint,
                                             std::span<const std::uint8_t> handshakePayload) override = 0;
};

}  // namespace QuorvelSocket::Transport
