#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Sha256.h"

namespace Hobnook::Save {

// Derives the device-bound keys of the save. Keys are never stored; the file
// key is kept in memory by SaveFileKeyCache so that it is derived once.
class SaveKeys {
public:
    // The device's unique id; the persistent data path when the platform
    // reports none (missing, empty or "n/a").
    static std::string DeviceText(const std::optional<std::string>& deviceUniqueId,
                                  std::string_view persistentDataPath);
    // SHA-256 of device text, "|" and the pepper: the AES-256 key of the file.
    static Platform::Crypto::Sha256::Digest FileKey(std::string_view deviceText, std::string_view filePepper);
    // The bytes of device text, "|" and the pepper themselves, repeated over
    // the masked value.
    static Platform::Crypto::Bytes MaskingKey(std::string_view deviceText, std::string_view maskPepper);
};

}  // namespace Hobnook::Save
