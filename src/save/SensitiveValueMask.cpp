/*
 * Masks a text by XOR and Base64 and turns it back. XOR with the same key undoes itself, so Encode
 * and Decode share ApplyMask and must be given the same key.
 */
#include "save/SensitiveValueMask.h"

#include <optional>

#include "platform/crypto/Base64.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

void ApplyMask(Platform::Crypto::Bytes& bytes, Platform::Crypto::ByteView maskingKey) {
    // Without this an empty key would mean a remainder by zero below. With a three-byte key, byte
    // 3 is masked with key byte 0 again.
    if (maskingKey.empty()) {
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= maskingKey[i % maskingKey.size()];
    }
}

}  // namespace

std::string SensitiveValueMask::Encode(std::string_view value, Platform::Crypto::ByteView maskingKey) {
    if (value.starts_with(Prefix)) {
        return std::string(value);
    }
    Platform::Crypto::Bytes bytes(value.begin(), value.end());
    ApplyMask(bytes, maskingKey);
    return std::string(Prefix) + Platform::Crypto::Base64::Encode(bytes);
}

std::string SensitiveValueMask::Decode(std::string_view stored, Platform::Crypto::ByteView maskingKey) {
    if (!stored.starts_with(Prefix)) {
        return std::string(stored);
    }
    std::optional<Platform::Crypto::Bytes> bytes =
        Platform::Crypto::Base64::Decode(stored.substr(Prefix.size()));
    if (!bytes) {
        return "null";
    }
    ApplyMask(*bytes, maskingKey);
    // A different key yields arbitrary bytes, so the result is made valid UTF-8 before it is
    // returned.
    return Utf8Text::Repair(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace Hobnook::Save
