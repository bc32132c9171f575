/*
 * Passes each text rule on to the engine's ASCII and UTF-16 helpers and combines two of them for
 * matching. Trim and Utf16Prefix return views, so keep the source text alive while a result is in
 * use.
 */
#include "save/TextRules.h"

#include "platform/engine/AsciiText.h"
#include "platform/engine/Utf16Text.h"

namespace Hobnook::Save {

bool TextRules::IsWhiteSpace(char c) {
    return Platform::Engine::AsciiText::IsWhiteSpace(c);
}

std::string_view TextRules::Trim(std::string_view text) {
    return Platform::Engine::AsciiText::Trim(text);
}

std::string TextRules::ToLowerAscii(std::string_view text) {
    return Platform::Engine::AsciiText::ToLower(text);
}

bool TextRules::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Platform::Engine::AsciiText::EqualsIgnoringCase(a, b);
}

// The result is a string of its own. Phrases searched for in it must be lower case to match.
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
