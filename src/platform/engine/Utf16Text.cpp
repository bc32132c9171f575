#include "platform/engine/Utf16Text.h"

namespace Platform::Engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte announces; 1 for a stray continuation
// byte or a byte that never starts a sequence.
std::size_t AnnouncedLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

// The range the second byte of a sequence must fall in. Outside it the
// sequence is overlong (E0, F0), a surrogate half (ED) or above U+10FFFF (F4),
// and a decoder replaces the lead byte alone, so it must not take the next
// byte with it.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

}  // namespace

Utf16Text::Character Utf16Text::CharacterAt(std::string_view utf8, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    const std::size_t length = AnnouncedLength(lead);
    if (length == 1 || offset + length > utf8.size()) {
        return {};
    }
    if (!SecondByteFits(lead, static_cast<unsigned char>(utf8[offset + 1]))) {
        return {};
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[offset + index]))) {
            return {};
        }
    }
    return {length, length == 4 ? std::size_t{2} : std::size_t{1}};
}

std::size_t Utf16Text::Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Character character = CharacterAt(utf8, offset);
        units += character.units;
        offset += character.bytes;
    }
    return units;
}

std::string_view Utf16Text::Prefix(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const Character character = CharacterAt(utf8, offset);
        if (units + character.units > maxUnits) {
            break;
        }
        units += character.units;
        offset += character.bytes;
    }
    return utf8.substr(0, offset);
}

}  // namespace Platform::Engine
