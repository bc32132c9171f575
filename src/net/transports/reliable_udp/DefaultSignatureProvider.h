#pragma once

#include "net/transports/reliable_udp/ISignatureProvider.h"

namespace QuorvelSocket::Core {

// 64-bit FNV-1a over the address bytes (network order), then the port folded in the same way.
// The handshake payload is not used, so one endpoint always has one signature.
class DefaultSignatureProvider : public ISignatureProvider {
public:
    static constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
    static constexpr std::uint64_t FnvPrime = 1099511628211ull;

    std::optional<std::uint64_t> TryCompute(const IPEndPoint* endPoint,
                                            std::span<const std::uint8_t> handshakePayload) override;

    // The FNV-1a steps over `bytes` from `start` (the handshake nonce starts from a signature).
    static std::uint64_t Fnv1a(std::uint64_t start, std::span<const std::uint8_t> bytes);
};

}  // namespace QuorvelSocket::Core
