#include "telemetry/AnalyticsLimitRules.h"

namespace Hobnook::Telemetry {
namespace {

struct Utf8Character {
    std::size_t bytes = 1;
    std::size_t utf16Units = 1;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character starting at `offset`. A malformed sequence counts as one
// byte and one unit, so it is neither split nor merged with its neighbours.
Utf8Character CharacterAt(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    std::size_t units = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        units = 2;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else {
        return {};
    }
    if (lead > 0xF4 || offset + length > text.size()) {
        return {};
    }
    for (std::size_t index = 1; index < length; ++index) {
        if (!IsContinuation(static_cast<unsigned char>(text[offset + index]))) {
            return {};
        }
    }
    return {length, units};
}

}  // namespace

std::size_t AnalyticsLimitRules::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const Utf8Character character = CharacterAt(utf8, offset);
        units += character.utf16Units;
        offset += character.bytes;
    }
    return units;
}

std::string AnalyticsLimitRules::CutToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const Utf8Character character = CharacterAt(utf8, offset);
        if (units + character.utf16Units > maxUnits) {
            break;
        }
        units += character.utf16Units;
        offset += character.bytes;
    }
    return std::string(utf8.substr(0, offset));
}

void AnalyticsLimitRules::Apply(AnalyticsPayload& payload) {
    payload.TruncateTo(MaxKeys);
    for (AnalyticsPayload::Entry& entry : payload.MutableEntries()) {
        std::string* text = std::get_if<std::string>(&entry.value);
        if (text != nullptr && text->size() > MaxTextUnits && Utf16Length(*text) > MaxTextUnits) {
            *text = CutToUtf16Units(*text, MaxTextUnits);
        }
    }
}

}  // namespace Hobnook::Telemetry
