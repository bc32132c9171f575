#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"

#include <array>
#include <cstdint>
#include <span>

namespace QuorvelSocket::Core {

// The NAT challenge token: the first 8 bytes of HMAC-SHA256, keyed with the receiving engine's
// secret 32-byte key, over the endpoint's address bytes, its port (u16 little-endian) and the
// 30-second time bucket (i64 little-endian). A token verifies in its own bucket and the next,
// so it lives 30 to 60 seconds, and only the engine that issued it can check it.
class NatToken {
public:
    static constexpr std::size_t NatTokenSize = 8;
    static constexpr std::size_t KeySize = 32;
    static constexpr std::int64_t NatTokenTimeBucketTicks = 300'000'000;

    using Token = std::array<std::uint8_t, NatTokenSize>;
    using Key = std::array<std::uint8_t, KeySize>;

    // A fresh key from the secure random source; throws std::runtime_error when it fails.
    static Key GenerateKey();

    static Token Compute(const Key& key, const IPEndPoint& endPoint, std::int64_t utcNowTicks);

    // Compares in constant time against the current and the previous bucket.
    static bool Verify(const Key& key, const IPEndPoint& endPoint,
                       std::span<const std::uint8_t> token, std::int64_t utcNowTicks);

private:
    static Token ComputeForBucket(const Key& key, const IPEndPoint& endPoint, std::int64_t bucket);
};

}  // namespace QuorvelSocket::Core
