#include "net/voice/SocialText.h"

namespace Hobnook::Net::Voice {
namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The byte length of the UTF-8 sequence starting at text[index] and the
// UTF-16 units it stands for. A malformed or cut sequence is one byte, one unit.
struct Sequence {
    std::size_t bytes;
    std::size_t units;
};

Sequence SequenceAt(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (length == 1 || index + length > text.size()) {
        return {1, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[index + i]) & 0xC0) != 0x80) {
            return {1, 1};
        }
    }
    return {length, length == 4 ? std::size_t{2} : std::size_t{1}};
}

}  // namespace

std::size_t SocialText::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t index = 0; index < text.size();) {
        const Sequence sequence = SequenceAt(text, index);
        units += sequence.units;
        index += sequence.bytes;
    }
    return units;
}

std::string_view SocialText::CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        const Sequence sequence = SequenceAt(text, index);
        if (units + sequence.units > maxUnits) {
            break;
        }
        units += sequence.units;
        index += sequence.bytes;
    }
    return text.substr(0, index);
}

bool SocialText::IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SocialText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool SocialText::IsBlank(std::string_view text) {
    return Trim(text).empty();
}

bool SocialText::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool SocialText::StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool SocialText::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) {
        return true;
    }
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (EqualsIgnoringCase(text.substr(start, part.size()), part)) {
            return true;
        }
    }
    return false;
}

bool SocialText::HasControlCharacter(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace Hobnook::Net::Voice
