/*
 * Turns hex literals into bytes and byte containers into hex for tests; malformed hex throws
 * through value().
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Hex.h"

namespace Platform::Crypto::TestHelpers {

inline Bytes FromHex(std::string_view text) {
    return Hex::Decode(text).value();
}

template <typename Container>
std::string ToHex(const Container& bytes) {
    return Hex::Encode(ByteView(bytes.data(), bytes.size()));
}

}  // namespace Platform::Crypto::TestHelpers
