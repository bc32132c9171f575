/*
 * Converts between bytes and Base64 text in groups of 24 bits: three bytes on one side, four
 * characters of 6 bits on the other. Both directions rest on one alphabet string, since the
 * decoder's reverse table is built from it at compile time. Decoding gives up at the first fault
 * and returns none of the bytes decoded so far.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace Platform::Crypto {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> BuildDecodeTable() {
    std::array<int, 256> table{};
    for (int& entry : table) {
        entry = NotInAlphabet;
    }
    // Stops at 64 to leave out the string's closing null character, so a zero byte in the text
    // stays outside the alphabet.
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = i;
    }
    return table;
}

constexpr std::array<int, 256> DecodeTable = BuildDecodeTable();

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // For "foo" the group is 0x666F6F, which splits into 25, 38, 61 and 47, giving "Zm9v".
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(Alphabet[(group >> 6) & 63]);
        text.push_back(Alphabet[group & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills 8 of the 12 bits that two characters carry, and the rest are zero: "f" gives
    // 25 and 32, so "Zg==".
    if (rest == 1) {
        const std::uint32_t group = bytes[i] << 16;
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(Alphabet[(group >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    // Also keeps text[i + k] in range below. Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding may only fill the last one or two places of the last group.
                if (!lastGroup || k < 2) {
                    return std::nullopt;
                }
                ++padding;
                // Shifts in zero bits so that the real bits end up where a full group has them:
                // "Zg==" becomes 0x660000.
                group <<= 6;
                continue;
            }
            if (padding > 0) {
                return std::nullopt;
            }
            const int value = DecodeTable[static_cast<unsigned char>(c)];
            if (value == NotInAlphabet) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Each padding character stands for one byte less: none gives three bytes, one gives two,
        // two give one.
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return bytes;
}

}  // namespace Platform::Crypto
