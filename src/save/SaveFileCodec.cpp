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
    file.reserve(HeaderSize + text.size() + Platform::Crypto::Aes::BlockSize);
    file.resize(HeaderSize);
    std::copy(Magic.begin(), Magic.end(), file.begin());
    std::copy(iv.begin(), iv.end(), file.begin() + Magic.size());
    if (!Platform::Crypto::Aes::CbcEncryptAppend(key, iv, Platform::Crypto::AsBytes(text), file)) {
        return std::nullopt;
    }
    return file;
}

bool SaveFileCodec::HasContainerHeader(Platform::Crypto::ByteView file) {
    return file.size() >= HeaderSize && std::equal(Magic.begin(), Magic.end(), file.begin());
}

SaveFileOpenResult SaveFileCodec::Open(Platform::Crypto::ByteView file, Platform::Crypto::ByteView key) {
    SaveFileOpenResult result;
    if (!HasContainerHeader(file)) {
        result.Ok = true;
        result.Text =
            Utf8Text::Repair(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
        return result;
    }
    result.WasEncrypted = true;
    const Platform::Crypto::ByteView iv = file.subspan(Magic.size(), IvSize);
    const Platform::Crypto::ByteView cipher = file.subspan(HeaderSize);
    if (cipher.empty() || cipher.size() % 16 != 0) {
        result.Error = "encrypted save is truncated: " + std::to_string(cipher.size()) +
                       " cipher bytes are not a whole number of AES blocks";
        return result;
    }
    if (!Platform::Crypto::Aes::CbcDecryptInto(key, iv, cipher, result.Text)) {
        result.Error =
            "encrypted save cannot be decrypted: bad padding (another device's key or damaged data)";
        return result;
    }
    result.Ok = true;
    Utf8Text::RepairInPlace(result.Text);
    return result;
}

}  // namespace Hobnook::Save
