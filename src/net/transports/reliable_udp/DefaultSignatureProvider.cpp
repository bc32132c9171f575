/*
 * Hashes an endpoint into a repeatable 64-bit signature, with the running hash passed in so that
 * steps can be chained.
 */
#include "net/transports/reliable_udp/DefaultSignatureProvider.h"

namespace QuorvelSocket::Core {

std::uint64_t DefaultSignatureProvider::Fnv1a(std::uint64_t start,
                                              std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = start;
    for (std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * FnvPrime;
    }
    return hash;
}

std::optional<std::uint64_t> DefaultSignatureProvider::TryCompute(
    const IPEndPoint* endPoint, std::span<const std::uint8_t> /*handshakePayload*/) {
    // Without an endpoint there is nothing to hash, so the caller gets no signature.
    if (endPoint == nullptr) {
        return std::nullopt;
    }
    const std::uint64_t hash = Fnv1a(FnvOffset, endPoint->Address.AddressBytes());
    // The port is mixed in as one whole value, not byte by byte; the unsigned product wraps modulo
    // 2^64.
    return (hash ^ endPoint->Port) * FnvPrime;
}

}  // namespace QuorvelSocket::Core
