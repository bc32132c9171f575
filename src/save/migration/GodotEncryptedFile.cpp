/*
 * Decrypts a password-protected file whose header carries a magic, an MD5 digest, the plain length
 * and an IV ahead of the AES ciphertext. TryDecrypt checks size, magic and length before it
 * derives the key and decrypts. It then cuts the result to the recorded length and accepts it only
 * if the digest matches and the bytes are UTF-8. Each failed step returns its own failure code and
 * no text.
 */
#include "save/migration/GodotEncryptedFile.h"

#include <algorithm>

#include "platform/crypto/Aes.h"
#include "platform/crypto/AesBlockEncryptor.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save::Migration {

namespace {

// The caller must make sure that eight bytes follow the offset. The first byte is the lowest: 2C
// 01 and six zeros give 300.
std::uint64_t ReadU64LittleEndian(Platform::Crypto::ByteView bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

GodotDecryptResult Failed(GodotDecryptFailure failure) {
    return {false, {}, failure};
}

}  // namespace

bool GodotEncryptedFile::HasMagic(Platform::Crypto::ByteView bytes) {
    return bytes.size() >= 4 && bytes[0] == 'G' && bytes[1] == 'D' && bytes[2] == 'E' && bytes[3] == 'C';
}

GodotEncryptedFile::Key GodotEncryptedFile::DeriveKey(std::string_view password) {
    const Platform::Crypto::Md5::Digest digest =
        Platform::Crypto::Md5::Hash(Platform::Crypto::AsBytes(password));
    // The key is made of the hex characters, 32 for MD5's 16 bytes, not of the raw digest, so even
    // their letter case is part of it.
    const std::string hex = Platform::Crypto::Hex::Encode(digest);
    Key key{};
    std::copy(hex.begin(), hex.end(), key.begin());
    return key;
}

std::optional<Platform::Crypto::Bytes> GodotEncryptedFile::Cfb128Decrypt(Platform::Crypto::ByteView key,
                                                                         Platform::Crypto::ByteView iv,
                                                                         Platform::Crypto::ByteView cipher) {
    if (iv.size() != Platform::Crypto::Aes::BlockSize) {
        return std::nullopt;
    }
    // CFB runs the block cipher in the encrypting direction for decryption too.
    Platform::Crypto::AesBlockEncryptor encryptor(key);
    if (!encryptor.IsValid()) {
        return std::nullopt;
    }
    Platform::Crypto::Aes::Block feedback{};
    std::copy(iv.begin(), iv.end(), feedback.begin());
    Platform::Crypto::Bytes plain(cipher.size());
    for (std::size_t position = 0; position < cipher.size(); position += Platform::Crypto::Aes::BlockSize) {
        const std::optional<Platform::Crypto::Aes::Block> stream = encryptor.Encrypt(feedback);
        if (!stream) {
            return std::nullopt;
        }
        // The last block may be short: 20 bytes are handled as 16 and then 4.
        const std::size_t count = std::min(Platform::Crypto::Aes::BlockSize, cipher.size() - position);
        for (std::size_t i = 0; i < count; ++i) {
            plain[position + i] = (*stream)[i] ^ cipher[position + i];
        }
        if (count == Platform::Crypto::Aes::BlockSize) {
            // The next block's key stream comes from this block's ciphertext, not its plain text.
            // A short block is the last one and needs no successor.
            std::copy_n(cipher.begin() + static_cast<std::ptrdiff_t>(position), count, feedback.begin());
        }
    }
    return plain;
}

bool GodotEncryptedFile::IsStrictUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = Utf8Text::ValidSequenceLength(bytes);
        // Stopping here also keeps the loop from running forever on a zero step.
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

GodotDecryptResult GodotEncryptedFile::TryDecrypt(Platform::Crypto::ByteView bytes,
                                                  std::string_view password) {
    if (bytes.size() < HeaderSize) {
        return Failed(GodotDecryptFailure::TooShort);
    }
    if (!HasMagic(bytes)) {
        return Failed(GodotDecryptFailure::NoMagic);
    }
    const std::uint64_t plainLength = ReadU64LittleEndian(bytes, LengthOffset);
    const std::size_t available = bytes.size() - HeaderSize;
    // Compared as 64-bit values before the narrowing to size_t below. The body may be longer than
    // the plain text, so only a larger recorded length is refused.
    if (plainLength >= MaxPlainLength || plainLength > available) {
        return Failed(GodotDecryptFailure::BadLength);
    }

    const Key key = DeriveKey(password);
    const std::optional<Platform::Crypto::Bytes> decrypted = Cfb128Decrypt(
        key, bytes.subspan(IvOffset, Platform::Crypto::Aes::BlockSize), bytes.subspan(HeaderSize));
    if (!decrypted) {
        return Failed(GodotDecryptFailure::CipherError);
    }

    const std::size_t length = static_cast<std::size_t>(plainLength);
    const Platform::Crypto::ByteView plain(decrypted->data(), length);
    const Platform::Crypto::Md5::Digest digest = Platform::Crypto::Md5::Hash(plain);
    // The digest covers just the recorded length, not the bytes after it. CFB cannot detect a
    // wrong key itself, so a wrong password normally shows up here.
    if (!std::equal(digest.begin(), digest.end(), bytes.begin() + DigestOffset)) {
        return Failed(GodotDecryptFailure::DigestMismatch);
    }
    std::string text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (!IsStrictUtf8(text)) {
        return Failed(GodotDecryptFailure::InvalidUtf8);
    }
    return {true, std::move(text), GodotDecryptFailure::None};
}

}  // namespace Hobnook::Save::Migration
