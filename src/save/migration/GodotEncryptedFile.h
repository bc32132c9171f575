#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Hobnook::Save::Migration {

// Why a container did not open. Every expected problem is one of these, never
// an exception.
enum class GodotDecryptFailure {
    None,
    TooShort,
    NoMagic,
    // The length field is 2^31 or more, or larger than the data after the
    // header; checked before anything is decrypted.
    BadLength,
    CipherError,
    // The digest of the decrypted text differs: almost always a wrong password.
    DigestMismatch,
    InvalidUtf8,
};

struct GodotDecryptResult {
    bool Ok = false;
    std::string Text;  // empty on failure
    GodotDecryptFailure Failure = GodotDecryptFailure::None;
};

// Reads the earlier engine's password-protected file container:
//
//   "GDEC" | MD5 of the plaintext (16) | plaintext length, u64 LE (8) | IV (16) | AES-256-CFB128 data
//
// The data may run past the plaintext (padding); only the first "length"
// decrypted bytes count. Only reads; never logs.
class GodotEncryptedFile {
public:
    static constexpr std::uint32_t Magic = 0x43454447;  // "GDEC" read little-endian
    static constexpr std::size_t HeaderSize = 44;
    static constexpr std::size_t DigestOffset = 4;
    static constexpr std::size_t LengthOffset = 20;
    static constexpr std::size_t IvOffset = 28;
    static constexpr std::uint64_t MaxPlainLength = 0x80000000ull;  // exclusive

    using Key = std::array<std::uint8_t, 32>;

    static bool HasMagic(Platform::Crypto::ByteView bytes);
    static GodotDecryptResult TryDecrypt(Platform::Crypto::ByteView bytes, std::string_view password);
    // The engine's rule: the 32 ASCII bytes of the lower-case hex MD5 of the
    // password's UTF-8 bytes are the AES-256 key.
    static Key DeriveKey(std::string_view password);
    // CFB-128 built on the raw block cipher: the keystream is the encrypted
    // feedback register, which takes each whole cipher block in turn. Gives as
    // many bytes as the cipher text; none on a cryptographic error.
    static std::optional<Platform::Crypto::Bytes> Cfb128Decrypt(Platform::Crypto::ByteView key,
                                                                Platform::Crypto::ByteView iv,
                                                                Platform::Crypto::ByteView cipher);
    // True when the bytes are well-formed UTF-8 throughout (no replacement).
    static bool IsStrictUtf8(std::string_view bytes);
};

}  // namespace Hobnook::Save::Migration
