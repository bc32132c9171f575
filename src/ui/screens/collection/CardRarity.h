/*
 * Numbers the card rarities from 0, as CardRarityPalette indexes its tables by them.
 */
#pragma once

#include <cstdint>

namespace HN::UI::Screens {

enum class CardRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3 };

}  // namespace HN::UI::Screens
