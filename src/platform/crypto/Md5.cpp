/*
 * Hashes a whole buffer with one OpenSSL digest call and throws if it fails.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Platform::Crypto {

Md5::Digest Md5::Hash(ByteView data) {
    Digest digest{};
    unsigned int length = 0;
    static const std::uint8_t Empty = 0;
    // Gives OpenSSL a non-null address for empty input; the length is still 0.
    const void* input = data.empty() ? &Empty : data.data();
    if (EVP_Digest(input, data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != DigestSize) {
        throw std::runtime_error("MD5 failed");
    }
    return digest;
}

}  // namespace Platform::Crypto
