#pragma once

#include "platform/crypto/Sha256.h"

namespace Platform::Crypto {

// HMAC over SHA-256: keyed message authentication codes.
class HmacSha256 {
public:
    static Sha256::Digest Compute(ByteView key, ByteView data);

    // Compares two codes in time that does not depend on where they differ.
    static bool Equal(ByteView a, ByteView b);
};

}  // namespace Platform::Crypto
