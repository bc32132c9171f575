/*
 * Gives the backend client its text helpers: RemoveAll does its own work, the others delegate to
 * the platform's AsciiText and Utf16Text. Trim and Utf16Prefix return strings of their own, so the
 * result does not depend on the input staying alive.
 */
#include "backend/TextRules.h"

#include "platform/engine/AsciiText.h"
#include "platform/engine/Utf16Text.h"

namespace Hobnook::Backend {

std::string TextRules::Trim(std::string_view text) {
    return std::string(Platform::Engine::AsciiText::Trim(text));
}

std::string TextRules::ToLowerAscii(std::string_view text) {
    return Platform::Engine::AsciiText::ToLower(text);
}

bool TextRules::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return Platform::Engine::AsciiText::ContainsIgnoringCase(text, part);
}

bool TextRules::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return Platform::Engine::AsciiText::EqualsIgnoringCase(a, b);
}

std::string TextRules::RemoveAll(std::string_view text, std::string_view part) {
    std::string result;
    // An empty part would be found at every position with length zero, so from would never advance
    // and the loop would not end.
    if (part.empty()) {
        return std::string(text);
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(part, from);
        if (at == std::string_view::npos) {
            result.append(text.substr(from));
            return result;
        }
        result.append(text.substr(from, at - from));
        // The search goes on in the source, not in the result, so a part formed by the joining
        // stays: "aabb" without "ab" gives "ab".
        from = at + part.size();
    }
}

std::string TextRules::Utf16Prefix(std::string_view text, std::size_t count) {
    return std::string(Platform::Engine::Utf16Text::Prefix(text, count));
}

std::size_t TextRules::Utf16Length(std::string_view text) {
    return Platform::Engine::Utf16Text::Length(text);
}

}  // namespace Hobnook::Backend
