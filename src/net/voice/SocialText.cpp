/*
 * Text helpers that work byte by byte, apart from the two that measure in UTF-16 units. Spaces and
 * letter case are ASCII only, so accented letters match only when their bytes are equal. Trim
 * returns a view into the caller's text, which must outlive it.
 */
#include "net/voice/SocialText.h"

#include "platform/engine/Utf16Text.h"

namespace Hobnook::Net::Voice {
namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t SocialText::Utf16Length(std::string_view text) {
    return Platform::Engine::Utf16Text::Length(text);
}

std::string_view SocialText::CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    return Platform::Engine::Utf16Text::Prefix(text, maxUnits);
}

bool SocialText::IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SocialText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The bound on begin makes text of nothing but spaces end as an empty view.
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
    // Adding on the left avoids an unsigned wrap when part is longer than text. For sizes 5 and 3,
    // start runs from 0 to 2.
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (EqualsIgnoringCase(text.substr(start, part.size()), part)) {
            return true;
        }
    }
    return false;
}

bool SocialText::HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace Hobnook::Net::Voice
