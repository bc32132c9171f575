#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform::UI::Document {
class Element;
}

namespace HN::UI::Screens {

// One player's card on the results screens: the character's card
// background, its portrait and the player's name.
class ResultsToolkitPlayerCard {
public:
    static constexpr const char* CardClass = "player-card";
    static constexpr const char* PortraitClass = "portrait";
    static constexpr const char* NameClass = "player-name";

    // The name comes from other players: it is shown as plain text, never as markup.
    static std::unique_ptr<Platform::UI::Document::Element> Create(const std::string& playerName,
                                                                   const std::string& characterId);

    // "UI/Lobby/Art/card-" and the id's character when it is cat, dog, deer,
    // cabby, sheep, rabbit or penguin; else the duck's card.
    static std::string CardBackgroundPath(std::string_view characterId);
};

}  // namespace HN::UI::Screens
