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
    const std::optional<Platform::Crypto::Bytes> cipher =
        Platform::Crypto::Aes::CbcEncrypt(key, iv, Platform::Crypto::AsBytes(text));
    if (!cipher) {
        return std::nullopt;
    }
    Platform::Crypto::Bytes file;
    file.reserve(HeaderSize + cipher->size());
    file.insert(file.end(), Magic.begin(), Magic.end());
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), cipher->begin(), cipher->end());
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
    const std::optional<Platform::Crypto::Bytes> plain = Platform::Crypto::Aes::CbcDecrypt(key, iv, cipher);
    if (!plain) {
        result.Error =
            "encrypted save cannot be decrypted: bad padding (another device's key or damaged data)";
        return result;
    }
    result.Ok = true;
    result.Text =
        Utf8Text::Repair(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
    return result;
}

}  // namespace Hobnook::Save
