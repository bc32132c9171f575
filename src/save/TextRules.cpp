#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

// Bytes and UTF-16 units of the character that starts with this byte.
struct CharSize {
    std::size_t bytes;
    std::size_t units;
};

CharSize SizeOfCharAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t bytes = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
    } else if (lead >= 0xE0) {
        bytes = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        bytes = 2;
    }
    if (pos + bytes > text.size()) {
        return {1, 1};
    }
    for (std::size_t i = 1; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return {1, 1};
        }
    }
    return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

bool TextRules::IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TextRules::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string TextRules::ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool TextRules::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

std::string TextRules::NormalizeForMatch(std::string_view text) {
    return ToLowerAscii(Trim(text));
}

std::size_t TextRules::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const CharSize size = SizeOfCharAt(text, pos);
        pos += size.bytes;
        units += size.units;
    }
    return units;
}

std::string_view TextRules::Utf16Prefix(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const CharSize size = SizeOfCharAt(text, pos);
        if (units + size.units > maxUnits) {
            break;
        }
        units += size.units;
        pos += size.bytes;
    }
    return text.substr(0, pos);
}

}  // namespace Hobnook::Save
