#pragma once

#include <memory>
#include <optional>

#include "platform/crypto/Aes.h"

namespace Platform::Crypto {

// The raw AES block operation (encrypting direction, no chaining, no padding)
// with the key schedule set up once, for modes built by hand that run the
// cipher once per block over a whole file (CFB-128 feeds every cipher block
// back through it).
class AesBlockEncryptor {
public:
    // Not valid when the key has the wrong size or the cipher could not be
    // set up; every Encrypt then gives nothing.
    explicit AesBlockEncryptor(ByteView key);
    ~AesBlockEncryptor();
    AesBlockEncryptor(const AesBlockEncryptor&) = delete;
    AesBlockEncryptor& operator=(const AesBlockEncryptor&) = delete;

    bool IsValid() const;
    // Empty when the encryptor is not valid, the block has the wrong size or
    // the cipher failed.
    std::optional<Aes::Block> Encrypt(ByteView block);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Platform::Crypto
