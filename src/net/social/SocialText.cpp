/*
 * Hands measuring, cutting, trimming and case-blind matching to the engine's UTF-16 and ASCII
 * helpers, and adds a blank test built on Trim and a byte scan of its own. There is no state, so
 * calls need no order. The cut and the trim return views rather than owned strings, so the caller
 * must keep the underlying text alive.
 */
#include "net/social/SocialText.h"

#include "platform/engine/AsciiText.h"
#include "platform/engine/Utf16Text.h"

namespace Hobnook::Net::Voice {
std::size_t SocialText::Utf16Length(std::string_view text) {
    return Platform::Engine::Utf16Text::Length(text);
}

std::string_view SocialText::CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    return Platform::Engine::Utf16Text::Prefix(text, maxUnits);
}

bool SocialText::IsSpace(char c) {
    return Platform::Engine::AsciiText::IsWhiteSpace(c);
}

std::string_view SocialText::Trim(std::string_view text) {
    return Platform::Engine::AsciiText::Trim(text);
}

bool SocialText::IsBlank(std::string_view text) {
    return Trim(text).empty();
}

bool SocialText::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return Platform::Engine::AsciiText::EqualsIgnoringCase(a, b);
}

bool SocialText::StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return Platform::Engine::AsciiText::StartsWithIgnoringCase(text, prefix);
}

bool SocialText::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return Platform::Engine::AsciiText::ContainsIgnoringCase(text, part);
}

bool SocialText::HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20: 0xC3 would be -61 instead of 195, and accented text would be reported as holding
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace Hobnook::Net::Voice
