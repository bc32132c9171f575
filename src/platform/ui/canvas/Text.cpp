/*
 * Picks the font a text draws with and estimates its size from line and character counts, without
 * reading glyph widths.
 */
#include "platform/ui/canvas/Text.h"

#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/TextBlockMath.h"
#include "platform/ui/canvas/TextSettings.h"

namespace Platform::UI::Canvas {

std::shared_ptr<FontAsset> Text::EffectiveFont() const {
    return fontAsset != nullptr ? fontAsset : TextSettings::DefaultFont();
}

Engine::Vector2 Text::PreferredSize() const {
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    // "ab\nabcd" at font size 10 and spacing 1.2 gives 4 * 10 * 0.5 = 20 wide and 2 * 10 * 1.2 =
    // 24 high.
    const TextBlockMath::Extent extent = TextBlockMath::Measure(text);
    return {static_cast<float>(extent.longestLineCharacters) * fontSize * 0.5f,
            static_cast<float>(extent.lines) * fontSize * lineSpacing};
}

}  // namespace Platform::UI::Canvas
