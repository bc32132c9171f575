/*
 * Writes each byte as two hex digits, high half first, and reads such pairs back. Decoding returns
 * nothing at all if any pair is bad, never a partial result.
 */
#include "platform/crypto/Hex.h"

#include "platform/engine/AsciiText.h"

namespace Platform::Crypto {

std::string Hex::Encode(ByteView bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 15]);
    }
    return text;
}

std::optional<Bytes> Hex::Decode(std::string_view text) {
    // An even length also guarantees that text[i + 1] exists in the loop.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::optional<int> high = Platform::Engine::AsciiText::HexDigitValue(text[i]);
        const std::optional<int> low = Platform::Engine::AsciiText::HexDigitValue(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // "fa" gives 15 * 16 + 10 = 250.
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    }
    return bytes;
}

}  // namespace Platform::Crypto
