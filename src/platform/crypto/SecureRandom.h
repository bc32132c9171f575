#pragma once

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// Bytes from the system's cryptographically secure generator: keys, IVs,
// handshake values, ids.
class SecureRandom {
public:
    // False when the generator failed; the buffer is then unusable.
    static bool Fill(std::span<std::uint8_t> buffer);
    // Throws std::runtime_error when the generator failed.
    static Bytes Generate(std::size_t count);
};

}  // namespace Platform::Crypto
