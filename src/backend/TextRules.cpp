#include "backend/TextRules.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Backend {

namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte; a stray
// continuation or invalid lead byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

}  // namespace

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
        from = at + part.size();
    }
}

std::string TextRules::Utf16Prefix(std::string_view text, std::size_t count) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (at + length > text.size()) {
            length = 1;
        }
        const std::size_t needed = length == 4 ? 2 : 1;
        if (units + needed > count) {
            break;
        }
        units += needed;
        at += length;
    }
    return std::string(text.substr(0, at));
}

std::size_t TextRules::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (at + length > text.size()) {
            length = 1;
        }
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

}  // namespace Hobnook::Backend
