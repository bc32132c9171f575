#pragma once

#include <openssl/evp.h>

#include <cstddef>

namespace Platform::Crypto {

// The OpenSSL AES cipher for a key length: 16, 24 or 32 bytes pick AES-128, -192 or -256; any
// other length gives null. Each is fetched from the provider once for the process and kept,
// since a cipher named anew on every call is looked up again on every call.
// Only the crypto sources include this (it pulls in OpenSSL).
class AesCipherChoice {
public:
    static const EVP_CIPHER* Cbc(std::size_t keySize);
    static const EVP_CIPHER* Ecb(std::size_t keySize);
};

}  // namespace Platform::Crypto
