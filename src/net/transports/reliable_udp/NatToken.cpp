#include "net/transports/reliable_udp/NatToken.h"

#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/SecureRandom.h"

#include <stdexcept>
#include <vector>

namespace QuorvelSocket::Core {

NatToken::Key NatToken::GenerateKey() {
    Key key{};
    if (!Platform::Crypto::SecureRandom::Fill(key)) {
        throw std::runtime_error("The secure random source failed to give a NAT token key.");
    }
    return key;
}

NatToken::Token NatToken::ComputeForBucket(const Key& key, const IPEndPoint& endPoint,
                                           std::int64_t bucket) {
    std::vector<std::uint8_t> data;
    const auto address = endPoint.Address.AddressBytes();
    data.insert(data.end(), address.begin(), address.end());
    data.push_back(static_cast<std::uint8_t>(endPoint.Port & 0xFF));
    data.push_back(static_cast<std::uint8_t>(endPoint.Port >> 8));
    const auto unsignedBucket = static_cast<std::uint64_t>(bucket);
    for (int i = 0; i < 8; ++i) {
        data.push_back(static_cast<std::uint8_t>(unsignedBucket >> (8 * i)));
    }
    const auto digest = Platform::Crypto::HmacSha256::Compute(key, data);
    Token token{};
    std::copy_n(digest.begin(), NatTokenSize, token.begin());
    return token;
}

NatToken::Token NatToken::Compute(const Key& key, const IPEndPoint& endPoint,
                                  std::int64_t utcNowTicks) {
    return ComputeForBucket(key, endPoint, utcNowTicks / NatTokenTimeBucketTicks);
}

bool NatToken::Verify(const Key& key, const IPEndPoint& endPoint,
                      std::span<const std::uint8_t> token, std::int64_t utcNowTicks) {
    if (token.size() != NatTokenSize) {
        return false;
    }
    const std::int64_t bucket = utcNowTicks / NatTokenTimeBucketTicks;
    const Token current = ComputeForBucket(key, endPoint, bucket);
    const Token previous = ComputeForBucket(key, endPoint, bucket - 1);
    const bool matchesCurrent = Platform::Crypto::HmacSha256::Equal(current, token);
    const bool matchesPrevious = Platform::Crypto::HmacSha256::Equal(previous, token);
    return matchesCurrent || matchesPrevious;
}

}  // namespace QuorvelSocket::Core
