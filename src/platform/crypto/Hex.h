#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// Hexadecimal text for bytes: ids, digests, log-safe fingerprints.
class Hex {
public:
    // Lower-case digits, two per byte.
    static std::string Encode(ByteView bytes);
    // Either case; empty for an odd length or a character that is not a digit.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace Platform::Crypto
