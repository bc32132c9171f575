#pragma once

#include <array>
#include <cstdint>

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// MD5, for formats that derive a key or check value with it. Not for
// anything that must resist an attacker.
class Md5 {
public:
    static constexpr std::size_t DigestSize = 16;
    using Digest = std::array<std::uint8_t, DigestSize>;

    static Digest Hash(ByteView data);
};

}  // namespace Platform::Crypto
