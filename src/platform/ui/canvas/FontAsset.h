#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI::Canvas {

// A font a text draws with: its name, the characters it has glyphs for, and
// the fonts it falls back to for the others. A font may have no fallback
// list at all until one is created. Main thread only.
class FontAsset {
public:
    // An empty character set stands for a font with every character.
    explicit FontAsset(std::string name, std::u32string characters = {});

    const std::string& Name() const { return _name; }
    bool HasCharacter(char32_t character) const;

    bool HasFallbackList() const { return _fallbacks.has_value(); }
    // Gives the font an empty fallback list when it has none.
    std::vector<std::shared_ptr<FontAsset>>& EnsureFallbackList();
    // Null when the font has no list.
    const std::vector<std::shared_ptr<FontAsset>>* FallbackList() const;

    // The font that draws a character: this one, else the first that has it
    // along the fallback lists (depth first, each font visited once), else
    // along the global fallback list of TextSettings; null when none has it.
    const FontAsset* FontFor(char32_t character) const;
    // The characters of a UTF-8 text that no font in the chain draws, each once.
    std::u32string MissingCharacters(const std::string& utf8Text) const;

private:
    std::string _name;
    std::u32string _characters;
    std::optional<std::vector<std::shared_ptr<FontAsset>>> _fallbacks;
};

}  // namespace Platform::UI::Canvas
