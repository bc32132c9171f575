/*
 * Packs save text into the encrypted container and opens it again, passing a file without the
 * container header on as plain text. Both ways of opening check the header, then the block count,
 * and only then decrypt, and they share their error texts. One returns its own repaired copy of
 * the text, the other a view into the caller's buffer. Success says nothing about the text being
 * valid JSON.
 */
#include "save/SaveFileCodec.h"

#include <algorithm>

#include "platform/crypto/Aes.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

std::optional<Platform::Crypto::Bytes> SaveFileCodec::Seal(std::string_view text,
                                                           Platform::Crypto::ByteView key,
                                                           Platform::Crypto::ByteView iv) {
    if (iv.size() != IvSize) {
        return std::nullopt;
    }
    Platform::Crypto::Bytes file;
    // Padding adds at most one block, so this avoids a second allocation: 18 bytes of text need 20
    // + 32 = 52, and 54 are reserved.
    file.reserve(HeaderSize + text.size() + Platform::Crypto::Aes::BlockSize);
    file.resize(HeaderSize);
    std::copy(Magic.begin(), Magic.end(), file.begin());
    std::copy(iv.begin(), iv.end(), file.begin() + Magic.size());
    if (!Platform::Crypto::Aes::CbcEncryptAppend(key, iv, Platform::Crypto::AsBytes(text), file)) {
        return std::nullopt;
    }
    return file;
}

// The size test comes first, as the comparison reads four bytes. A 19-byte file with the magic
// counts as plain text.
bool SaveFileCodec::HasContainerHeader(Platform::Crypto::ByteView file) {
    return file.size() >= HeaderSize && std::equal(Magic.begin(), Magic.end(), file.begin());
}

namespace {

std::string TruncatedError(std::size_t cipherSize) {
    return "encrypted save is truncated: " + std::to_string(cipherSize) +
           " cipher bytes are not a whole number of AES blocks";
}

constexpr std::string_view BadPaddingError =
    "encrypted save cannot be decrypted: bad padding (another device's key or damaged data)";

// Empty cipher text is refused because PKCS#7 yields a full block even for an empty text.
bool IsWholeBlocks(Platform::Crypto::ByteView cipher) {
    return !cipher.empty() && cipher.size() % Platform::Crypto::Aes::BlockSize == 0;
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace

SaveFileOpenResult SaveFileCodec::Open(Platform::Crypto::ByteView file, Platform::Crypto::ByteView key) {
    SaveFileOpenResult result;
    if (!HasContainerHeader(file)) {
        result.Ok = true;
        result.Text = Utf8Text::Repair(AsText(file.data(), file.size()));
        return result;
    }
    result.WasEncrypted = true;
    const Platform::Crypto::ByteView iv = file.subspan(Magic.size(), IvSize);
    const Platform::Crypto::ByteView cipher = file.subspan(HeaderSize);
    if (!IsWholeBlocks(cipher)) {
        result.Error = TruncatedError(cipher.size());
        return result;
    }
    if (!Platform::Crypto::Aes::CbcDecryptInto(key, iv, cipher, result.Text)) {
        result.Error = BadPaddingError;
        return result;
    }
    result.Ok = true;
    Utf8Text::RepairInPlace(result.Text);
    return result;
}

SaveFileTextView SaveFileCodec::OpenInPlace(Platform::Crypto::Bytes& file, Platform::Crypto::ByteView key) {
    SaveFileTextView result;
    if (!HasContainerHeader(file)) {
        result.Ok = true;
        result.Text = AsText(file.data(), file.size());
        return result;
    }
    result.WasEncrypted = true;
    const Platform::Crypto::ByteView iv(file.data() + Magic.size(), IvSize);
    // Leaves out the header, so decryption overwrites only the cipher bytes.
    const std::span<std::uint8_t> cipher(file.data() + HeaderSize, file.size() - HeaderSize);
    if (!IsWholeBlocks(cipher)) {
        result.Error = TruncatedError(cipher.size());
        return result;
    }
    const std::optional<std::size_t> plainSize = Platform::Crypto::Aes::CbcDecryptInPlace(key, iv, cipher);
    if (!plainSize) {
        result.Error = BadPaddingError;
        return result;
    }
    result.Ok = true;
    // Shorter than the cipher text, since the padding is dropped. The view holds only while file
    // keeps its buffer.
    result.Text = AsText(cipher.data(), *plainSize);
    return result;
}

}  // namespace Hobnook::Save
