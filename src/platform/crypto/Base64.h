#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
class Base64 {
public:
    static std::string Encode(ByteView bytes);
    // Strict: empty unless the text is whole groups of four alphabet
    // characters with padding only at the end. White space is refused too.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace Platform::Crypto
