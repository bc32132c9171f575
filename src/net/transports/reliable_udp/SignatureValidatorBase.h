#pragma once

#include "net/transports/reliable_udp/ISignatureProvider.h"

namespace QuorvelSocket::Transport {

// A data asset that approves handshakes; none ships, so every handshake is accepted.
class SignatureValidatorBase : public Core::ISignatureValidator {
public:
    bool Validate(const Core::IPEndPoint& endPoint, std::uint64_t signature,
                  std::span<const std::uint8_t> handshakePayload) override = 0;
};

}  // namespace QuorvelSocket::Transport
