/*
 * Turns raw bytes into a label in one forward pass: each step decodes one code point, then records
 * it as a pending space, drops it, or appends it again as UTF-8. White space has to be tested
 * before safety, because IsSafeCodepoint rejects tab and line breaks as controls and words would
 * run together. The safety test itself combines an allowlist, refused ranges and a final Latin
 * check, in that order.
 */
#include "gameplay/maps/UgcDisplayText.h"

#include <cstddef>
#include <optional>

#include "gameplay/maps/MapText.h"
#include "platform/engine/Utf8Encoder.h"

namespace Hobnook::Gameplay::Maps {

namespace {

bool InRange(char32_t cp, char32_t first, char32_t last) {
    return cp >= first && cp <= last;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes the well-formed UTF-8 sequence at pos (shortest form, at most
// U+10FFFF). Surrogate code points written as three bytes are decoded too,
// so that the label rules can drop them. None for a malformed sequence, of
// which only the first byte is then consumed.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t pos, std::size_t* length) {
    // Reads text[pos] unchecked, so the caller must keep pos below text.size(), as the loop in
    // ForLabel does.
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    *length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t count = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text loses only its lead here. For a final E2 82, the
    // 82 is then tried as a lead, fails, and is dropped too.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[pos + i]);
        // The offending byte is not consumed, so it gets its own turn: C3 28 drops C3 and still
        // yields "(".
        if (!IsContinuation(b)) {
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 BC decodes to 0x3C, which is below 0x80 and fits in
    // one byte.
    if (cp < minimum || cp > 0x10FFFF) {
        return std::nullopt;
    }
    *length = count;
    return cp;
}

bool IsLabelWhiteSpace(char32_t cp) {
    return cp == 9 || cp == 10 || cp == 13 || cp == 0x20 || cp == UgcDisplayText::Nbsp;
}

bool IsInvisibleJoiner(char32_t cp) {
    return cp == UgcDisplayText::ZeroWidthSpace || cp == UgcDisplayText::ZeroWidthNonJoiner ||
           cp == UgcDisplayText::ZeroWidthJoiner || cp == UgcDisplayText::WordJoiner || cp == UgcDisplayText::Bom;
}

}  // namespace

std::string UgcDisplayText::ForLabel(std::string_view raw) {
    std::string label;
    bool pendingSpace = false;
    std::size_t pos = 0;
    while (pos < raw.size()) {
        std::size_t length = 1;
        const std::optional<char32_t> decoded = DecodeAt(raw, pos, &length);
        pos += length;
        if (!decoded) {
            continue;
        }
        const char32_t cp = *decoded;
        if (IsLabelWhiteSpace(cp)) {
            // Leading white space vanishes; inner runs become one space.
            pendingSpace = pendingSpace || !label.empty();
            continue;
        }
        // Dropping leaves pendingSpace untouched, so the blanks on both sides of a removed word
        // merge into one.
        if (IsInvisibleJoiner(cp) || !IsSafeCodepoint(cp)) {
            continue;
        }
        // The space is written only once a kept character follows, so trailing blanks add nothing.
        if (pendingSpace) {
            label.push_back(' ');
            pendingSpace = false;
        }
        Platform::Engine::Utf8Encoder::AppendCodePoint(label, cp);
    }
    return std::string(MapText::Trim(label));
}

bool UgcDisplayText::IsSafeCodepoint(char32_t cp) {
    if (InRange(cp, SurrogateStart, SurrogateEnd) || cp < 0x20 || InRange(cp, C0Del, C1End)) {
        return false;
    }
    // Must come before the refused ranges: BlackHeart, 0x2665, lies inside 0x2600 to 0x27BF and
    // would be lost.
    if (IsAllowlistedSymbol(cp)) {
        return true;
    }
    if (InRange(cp, BmpPuaStart, BmpPuaEnd) || InRange(cp, SuppPuaAStart, SuppPuaAEnd) ||
        InRange(cp, SuppPuaBStart, SuppPuaBEnd) || InRange(cp, MiscCardsStart, EmojiPictographsEnd) ||
        InRange(cp, MiscSymbolsStart, DingbatsEnd) || InRange(cp, RegionalIndicatorStart, RegionalIndicatorEnd) ||
        cp == CombiningEnclosingKeycap || InRange(cp, VariationSelectorStart, VariationSelectorEnd)) {
        return false;
    }
    // Passing the refusals is not enough: Cyrillic 0x0416 gets this far and fails all three
    // ranges.
    return cp <= LatinExtBEnd || InRange(cp, LatinExtAdditionalStart, LatinExtAdditionalEnd) ||
           InRange(cp, CombiningDiacriticalStart, CombiningDiacriticalEnd);
}

bool UgcDisplayText::IsAllowlistedSymbol(char32_t cp) {
    return cp == MiddleDot || cp == EnDash || cp == EmDash || cp == LeftSingleQuote || cp == RightSingleQuote ||
           cp == LeftDoubleQuote || cp == RightDoubleQuote || cp == Bullet || cp == Ellipsis || cp == RightArrow ||
           cp == BlackHeart;
}

}  // namespace Hobnook::Gameplay::Maps
