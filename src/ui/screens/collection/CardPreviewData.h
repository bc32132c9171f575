#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"

namespace Platform::Render {
class Sprite;
}

namespace HN::UI::Screens {

// A card as its preview popup shows it: the collection and the match fill it
// in their own way. The rarity name comes already translated.
struct CardPreviewData {
    std::shared_ptr<Platform::Render::Sprite> icon;
    std::string name;
    std::string description;
    std::string rarityName;
    Platform::Engine::Color rarityColor = Platform::Engine::Color::White();
    int level = 1;
    bool cursed = false;
};

// What the card preview popup ("CardPreviewPopup" in the screen registry)
// offers on its root: it is built by name, then handed the card to show.
class ICardPreviewTarget {
public:
    virtual ~ICardPreviewTarget() = default;
    virtual void ShowForCard(const CardPreviewData& card) = 0;
};

}  // namespace HN::UI::Screens
