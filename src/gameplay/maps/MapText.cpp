/*
 * Measures, trims, compares and rewrites UTF-8 text held in string views, working byte by byte.
 * Trimming rests on two probes, one looking forward from a position and one looking back from an
 * end, which both report a white-space character as its length in bytes so that a multi-byte space
 * is removed whole. No state is kept between calls. Trim returns a view into the caller's text, so
 * that text must outlive the result.
 */
#include "gameplay/maps/MapText.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

namespace {

unsigned char Byte(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

bool IsContinuationByte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Code point of the white-space characters outside ASCII, by their UTF-8 form.
bool IsUnicodeWhiteSpace(char32_t cp) {
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Decodes the (well-formed) 2- or 3-byte sequence at pos; 0 when there is none.
char32_t DecodeShortSequence(std::string_view text, std::size_t pos, std::size_t* length) {
    // The bytes E2 80 89 give 0x2000 + 0 + 9 = 0x2009, a code point in the white-space range. Two
    // or three bytes are enough because the highest white-space code point tested is 0x3000. A
    // 4-byte lead falls through to 0, which is not white space.
    const unsigned char lead = Byte(text, pos);
    if ((lead & 0xE0) == 0xC0 && pos + 1 < text.size() && IsContinuationByte(Byte(text, pos + 1))) {
        *length = 2;
        return (static_cast<char32_t>(lead & 0x1F) << 6) | (Byte(text, pos + 1) & 0x3F);
    }
    if ((lead & 0xF0) == 0xE0 && pos + 2 < text.size() && IsContinuationByte(Byte(text, pos + 1)) &&
        IsContinuationByte(Byte(text, pos + 2))) {
        *length = 3;
        return (static_cast<char32_t>(lead & 0x0F) << 12) |
               (static_cast<char32_t>(Byte(text, pos + 1) & 0x3F) << 6) | (Byte(text, pos + 2) & 0x3F);
    }
    return 0;
}

}  // namespace

std::size_t MapText::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Continuation bytes belong to a character already counted at its lead byte. C3 A9
        // therefore adds 1, and the four bytes F0 9F 98 80 add 2 through their lead F0.
        if (IsContinuationByte(b)) {
            continue;
        }
        units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::size_t MapText::WhiteSpaceLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    const unsigned char b = Byte(text, pos);
    if (b == ' ' || (b >= 0x09 && b <= 0x0D)) {
        return 1;
    }
    if (b < 0x80) {
        return 0;
    }
    std::size_t length = 0;
    const char32_t cp = DecodeShortSequence(text, pos, &length);
    return IsUnicodeWhiteSpace(cp) ? length : 0;
}

std::size_t MapText::WhiteSpaceLengthBefore(std::string_view text, std::size_t end) {
    if (end == 0 || end > text.size()) {
        return 0;
    }
    // A hit of length 1 can only be an ASCII space here. The last byte of a multi-byte space is a
    // continuation byte, which decodes to nothing on its own.
    if (WhiteSpaceLengthAt(text, end - 1) == 1) {
        return 1;
    }
    for (std::size_t length = 2; length <= 3 && length <= end; ++length) {
        // The length must match exactly, because the forward probe sees the whole text and may
        // read past end. For E3 80 80 the try at 2 bytes finds no lead byte and the try at 3 bytes
        // succeeds.
        if (WhiteSpaceLengthAt(text, end - length) == length) {
            return length;
        }
    }
    return 0;
}

bool MapText::IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string_view MapText::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = WhiteSpaceLengthAt(text, begin);
        if (length == 0) {
            break;
        }
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t length = WhiteSpaceLengthBefore(text, end);
        // Keeps end from passing begin; otherwise the unsigned end - begin below would wrap.
        if (length == 0 || end - length < begin) {
            break;
        }
        end -= length;
    }
    return text.substr(begin, end - begin);
}

bool MapText::EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           Platform::Engine::AsciiText::EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool MapText::Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool MapText::StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool MapText::EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string MapText::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty pattern is found at each position without moving pos forward, so the loop below
    // would never finish.
    if (from.empty()) {
        return std::string(text);
    }
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) {
            result.append(text.substr(pos));
            return result;
        }
        result.append(text.substr(pos, hit - pos));
        result.append(to);
        // The search resumes after the match in the source, so inserted text is not searched
        // again. Replacing "aa" with "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
}

}  // namespace Hobnook::Gameplay::Maps
