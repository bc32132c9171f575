/*
 * Builds both keys from one joined text of device and pepper: FileKey hashes it, while MaskingKey
 * uses its bytes as they are. Changing the order or the separator changes both keys, and existing
 * saves would no longer open.
 */
#include "save/SaveKeys.h"

namespace Hobnook::Save {

namespace {

std::string Joined(std::string_view deviceText, std::string_view pepper) {
    std::string text;
    text.reserve(deviceText.size() + 1 + pepper.size());
    text.append(deviceText);
    text.push_back('|');
    text.append(pepper);
    return text;
}

}  // namespace

std::string SaveKeys::DeviceText(const std::optional<std::string>& deviceUniqueId,
                                 std::string_view persistentDataPath) {
    if (!deviceUniqueId || deviceUniqueId->empty() || *deviceUniqueId == "n/a") {
        return std::string(persistentDataPath);
    }
    return *deviceUniqueId;
}

Platform::Crypto::Sha256::Digest SaveKeys::FileKey(std::string_view deviceText, std::string_view filePepper) {
    return Platform::Crypto::Sha256::Hash(Platform::Crypto::AsBytes(Joined(deviceText, filePepper)));
}

// The separator alone makes the key at least one byte long, even when both inputs are empty.
Platform::Crypto::Bytes SaveKeys::MaskingKey(std::string_view deviceText, std::string_view maskPepper) {
    const std::string text = Joined(deviceText, maskPepper);
    return Platform::Crypto::Bytes(text.begin(), text.end());
}

}  // namespace Hobnook::Save
