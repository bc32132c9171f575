/*
 * Computes an HMAC-SHA256 code in one OpenSSL call and compares codes in constant time for equal
 * lengths.
 */
#include "platform/crypto/HmacSha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Platform::Crypto {

Sha256::Digest HmacSha256::Compute(ByteView key, ByteView data) {
    Sha256::Digest digest{};
    unsigned int length = 0;
    static const std::uint8_t EmptyKey = 0;
    // An empty view may hold a null pointer, which OpenSSL can take as no key given. The length
    // passed stays 0, so this byte is not read.
    const void* keyData = key.empty() ? &EmptyKey : key.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.data(), data.size(), digest.data(),
             &length) == nullptr ||
        length != Sha256::DigestSize) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return digest;
}

bool HmacSha256::Equal(ByteView a, ByteView b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a.empty()) {
        return true;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Platform::Crypto
