#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// AES with a 128-, 192- or 256-bit key. CBC mode pads with PKCS#7; the raw
// block operation is there for modes built by hand (CFB-128 encrypts the
// previous cipher block and XORs it with the text).
class Aes {
public:
    static constexpr std::size_t BlockSize = 16;
    using Block = std::array<std::uint8_t, BlockSize>;

    static bool IsValidKeySize(std::size_t keySize);

    // Empty when the key or IV has the wrong size.
    static std::optional<Bytes> CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
    // Empty when the key or IV has the wrong size, the cipher text is not a
    // whole number of blocks, or the padding is not valid PKCS#7 (wrong key,
    // damaged data).
    static std::optional<Bytes> CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);
    // The same two without a copy: the cipher text is added to the end of out,
    // or the plain text replaces plain. False on the failures above; out keeps
    // what it had and plain is left empty.
    static bool CbcEncryptAppend(ByteView key, ByteView iv, ByteView plain, Bytes& out);
    static bool CbcDecryptInto(ByteView key, ByteView iv, ByteView cipher, std::string& plain);
    // Decrypts the cipher text where it lies: the plain text takes its place
    // from the start. The plain text's length, or empty on the failures
    // above (the bytes are then undefined). iv must not overlap data.
    static std::optional<std::size_t> CbcDecryptInPlace(ByteView key, ByteView iv, std::span<std::uint8_t> data);

    // One block through the cipher without chaining or padding; empty when
    // the key or block has the wrong size.
    static std::optional<Block> EncryptBlock(ByteView key, ByteView block);
};

}  // namespace Platform::Crypto
