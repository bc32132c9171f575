#pragma once

#include <string>

#include "ui/screens/collection/CardRarity.h"

namespace HN::UI::Screens {

// One collection card of the built-in catalog; CardId is the key of ownership.
struct CardInfo {
    std::string CardId;
    std::string CardName;
    std::string Description;
    CardRarity Rarity = CardRarity::Common;
    int StarLevel = 1;
    bool IsCursed = false;
    std::string IconPath;
};

}  // namespace HN::UI::Screens
