#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"

#include <cstdint>
#include <optional>
#include <span>

namespace QuorvelSocket::Core {

// Works out a peer's 64-bit signature, its identity for the blacklist and the connection
// table. Called on several receive threads at once.
class ISignatureProvider {
public:
    virtual ~ISignatureProvider() = default;
    // Empty when no signature can be computed (endPoint null, address unusable).
    virtual std::optional<std::uint64_t> TryCompute(const IPEndPoint* endPoint,
                                                     std::span<const std::uint8_t> handshakePayload) = 0;
};

// Approves or refuses a handshake. Called on several receive threads at once.
class ISignatureValidator {
public:
    virtual ~ISignatureValidator() = default;
    virtual bool Validate(const IPEndPoint& endPoint, std::uint64_t signature,
                          std::span<const std::uint8_t> handshakePayload) = 0;
};

}  // namespace QuorvelSocket::Core
