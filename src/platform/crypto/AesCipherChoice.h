#pragma once

#include <openssl/evp.h>

#include <cstddef>

namespace Platform::Crypto {

// The OpenSSL AES cipher for a key length: 16, 24 or 32 bytes pick AES-128, -192 or -256; any
// other length gives null. Only the crypto sources include this (it pulls in OpenSSL).
class AesCipherChoice {
public:
    static const EVP_CIPHER* Cbc(std::size_t keySize);
    static const EVP_CIPHER* Ecb(std::size_t keySize);
};

}  // namespace Platform::Crypto
