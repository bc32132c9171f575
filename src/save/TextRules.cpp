#include "save/TextRules.h"

#include "platform/engine/Utf16Text.h"

namespace Hobnook::Save {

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
    return Platform::Engine::Utf16Text::Length(text);
}

std::string_view TextRules::Utf16Prefix(std::string_view text, std::size_t maxUnits) {
    return Platform::Engine::Utf16Text::Prefix(text, maxUnits);
}

}  // namespace Hobnook::Save
