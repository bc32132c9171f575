/*
 * Converts UTF-16 to UTF-8 in one pass, joining surrogate pairs into code points before choosing
 * one to four bytes for each. When an unpaired surrogate makes it throw, the bytes already written
 * stay in the destination.
 */
#include "net/transports/reliable_udp/kit/Utf8Encoder.h"

#include <stdexcept>

namespace Plumwise::Extensions {

std::size_t Utf8Encoder::GetBytes(std::u16string_view text, std::uint8_t* destination) const {
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t codePoint = text[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                throw std::invalid_argument("Unpaired high surrogate at index " +
                                            std::to_string(i) + ".");
            }
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half is used up here, so a low surrogate that reaches the branch below has
            // no partner.
            ++i;
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            throw std::invalid_argument("Unpaired low surrogate at index " + std::to_string(i) +
                                        ".");
        }

        if (codePoint < 0x80) {
            destination[written++] = static_cast<std::uint8_t>(codePoint);
        } else if (codePoint < 0x800) {
            destination[written++] = static_cast<std::uint8_t>(0xC0 | (codePoint >> 6));
            destination[written++] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            // The lead byte holds the top four bits and each following byte six: U+20AC becomes
            // 0xE2, 0x82, 0xAC.
            destination[written++] = static_cast<std::uint8_t>(0xE0 | (codePoint >> 12));
            destination[written++] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
            destination[written++] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        } else {
            destination[written++] = static_cast<std::uint8_t>(0xF0 | (codePoint >> 18));
            destination[written++] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 12) & 0x3F));
            destination[written++] = static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
            destination[written++] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        }
    }
    return written;
}

}  // namespace Plumwise::Extensions
