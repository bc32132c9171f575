#pragma once

#include <array>

#include "platform/engine/Color.h"
#include "ui/screens/collection/CardRarity.h"

namespace HN::UI::Screens {

// The colours every collection view gives a card's rarity.
class CardRarityPalette {
public:
    using Color = Platform::Engine::Color;

    static constexpr std::array<Color, 4> Frame = {
        Color{0.7f, 0.7f, 0.7f, 1.0f}, Color{0.3f, 0.8f, 0.3f, 1.0f}, Color{0.3f, 0.5f, 1.0f, 1.0f},
        Color{1.0f, 0.7f, 0.2f, 1.0f}};
    static constexpr std::array<Color, 4> Text = {
        Color{0.85f, 0.85f, 0.85f, 1.0f}, Color{0.3f, 0.8f, 0.3f, 1.0f}, Color{0.4f, 0.6f, 1.0f, 1.0f},
        Color{1.0f, 0.7f, 0.2f, 1.0f}};
    static constexpr Color Cursed{0.6f, 0.1f, 0.3f, 1.0f};

    // A rarity outside the table is read as the nearest end of it.
    static Color FrameColor(CardRarity rarity);
    static Color TextColor(CardRarity rarity);
    // "Common", "Uncommon", "Rare" or "Legendary" (clamped as above).
    static const char* RarityName(CardRarity rarity);
};

}  // namespace HN::UI::Screens
