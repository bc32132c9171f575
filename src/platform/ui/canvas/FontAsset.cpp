/*
 * Finds the font that draws a character and lists the characters that no font draws. FontFor asks
 * the font itself, then its fallbacks through Search and SearchList, which call each other, and
 * last the global list of TextSettings. One set of visited fonts goes through the whole walk, so
 * loops in the fallbacks end. MissingCharacters decodes its text and puts the characters to
 * FontFor.
 */
#include "platform/ui/canvas/FontAsset.h"

#include <set>

#include "platform/ui/canvas/TextSettings.h"

namespace Platform::UI::Canvas {
namespace {

// Decodes UTF-8; a malformed byte reads as U+FFFD, so no text is refused.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        }
        // A stray continuation byte leaves length at 0, and a sequence cut off by the end of the
        // text fails the size test before the loop can read past it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A4 gives 3, then (3 << 6) | 0x24 = 0xE4,
            // which is ä.
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a valid character right after a bad byte is kept. A text
            // ending in E2 98 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Declared early because SearchList and Search call each other.
const FontAsset* Search(const FontAsset& font, char32_t character, std::set<const FontAsset*>& seen);

// The first font of the list (or of its fallbacks) that has the character.
const FontAsset* SearchList(const std::vector<std::shared_ptr<FontAsset>>& list, char32_t character,
                            std::set<const FontAsset*>& seen) {
    for (const auto& fallback : list) {
        if (fallback == nullptr) {
            continue;
        }
        if (const FontAsset* found = Search(*fallback, character, seen)) {
            return found;
        }
    }
    return nullptr;
}

const FontAsset* Search(const FontAsset& font, char32_t character, std::set<const FontAsset*>& seen) {
    // A font seen before has already failed or is still being searched further up, so null here
    // loses no match.
    if (!seen.insert(&font).second) {
        return nullptr;
    }
    if (font.HasCharacter(character)) {
        return &font;
    }
    if (const auto* list = font.FallbackList()) {
        return SearchList(*list, character, seen);
    }
    return nullptr;
}

}  // namespace

FontAsset::FontAsset(std::string name, std::u32string characters)
    : _name(std::move(name)), _characters(std::move(characters)) {}

bool FontAsset::HasCharacter(char32_t character) const {
    // A font with an empty set accepts any character, so fallbacks behind it are never reached.
    return _characters.empty() || _characters.find(character) != std::u32string::npos;
}

std::vector<std::shared_ptr<FontAsset>>& FontAsset::EnsureFallbackList() {
    if (!_fallbacks) {
        _fallbacks.emplace();
    }
    return *_fallbacks;
}

const std::vector<std::shared_ptr<FontAsset>>* FontAsset::FallbackList() const {
    // Points into this font, so it must not outlive it.
    return _fallbacks ? &*_fallbacks : nullptr;
}

const FontAsset* FontAsset::FontFor(char32_t character) const {
    std::set<const FontAsset*> seen;
    if (const FontAsset* found = Search(*this, character, seen)) {
        return found;
    }
    if (const auto* global = TextSettings::GlobalFallbackList()) {
        // Keeps the same set, so fonts already tried in the font's own chain are not tried again.
        return SearchList(*global, character, seen);
    }
    return nullptr;
}

std::u32string FontAsset::MissingCharacters(const std::string& utf8Text) const {
    std::u32string missing;
    for (const char32_t character : DecodeUtf8(utf8Text)) {
        // Line breaks need no glyph, and a character already listed is not listed twice.
        if (character == U'\n' || missing.find(character) != std::u32string::npos) {
            continue;
        }
        if (FontFor(character) == nullptr) {
            missing.push_back(character);
        }
    }
    return missing;
}

}  // namespace Platform::UI::Canvas
