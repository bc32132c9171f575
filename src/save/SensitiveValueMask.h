#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Hobnook::Save {

// The stored form of the session token and the admin key: "enc:v1:" and the
// Base64 of the UTF-8 bytes XORed with the repeating device-bound masking key.
// It only keeps the values from being read at a glance inside the already
// encrypted save; it has no integrity check and is no protection on its own.
class SensitiveValueMask {
public:
    static constexpr std::string_view Prefix = "enc:v1:";

    // A text that already carries the prefix is returned unchanged.
    static std::string Encode(std::string_view value, Platform::Crypto::ByteView maskingKey);
    // A text without the prefix is returned unchanged (older saves); a rest
    // that is not Base64 gives "null".
    static std::string Decode(std::string_view stored, Platform::Crypto::ByteView maskingKey);
};

}  // namespace Hobnook::Save
