/*
 * Looks up a rarity's colours and untranslated name, all through one clamped index.
 */
#include "ui/screens/collection/CardRarityPalette.h"

#include <algorithm>
#include <cstddef>

namespace HN::UI::Screens {

namespace {

// Keeps table reads in bounds: 7 becomes 3 (Legendary) and -1 becomes 0 (Common). A new rarity
// needs a higher limit and an entry in each table.
std::size_t ClampedIndex(CardRarity rarity) {
    return static_cast<std::size_t>(std::clamp(static_cast<int>(rarity), 0, 3));
}

}  // namespace

CardRarityPalette::Color CardRarityPalette::FrameColor(CardRarity rarity) { return Frame[ClampedIndex(rarity)]; }

CardRarityPalette::Color CardRarityPalette::TextColor(CardRarity rarity) { return Text[ClampedIndex(rarity)]; }

const char* CardRarityPalette::RarityName(CardRarity rarity) {
    static constexpr std::array<const char*, 4> Names = {"Common", "Uncommon", "Rare", "Legendary"};
    return Names[ClampedIndex(rarity)];
}

}  // namespace HN::UI::Screens
