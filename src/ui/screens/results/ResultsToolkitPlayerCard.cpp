/*
 * Builds one player's card as a small element tree: the root carries the card background, with a
 * portrait image and a name label as its children. CardBackgroundPath turns the character id into
 * an art path, and Create pairs it with an icon lookup for the portrait. An id that neither knows
 * still yields a card, with the duck background and an empty portrait source.
 */
#include "ui/screens/results/ResultsToolkitPlayerCard.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;

std::string ResultsToolkitPlayerCard::CardBackgroundPath(std::string_view characterId) {
    // The character part of "<character>.<skin>", lower case.
    std::string character(characterId.substr(0, characterId.find('.')));
    // std::tolower needs a value in the unsigned char range; a negative plain char from a
    // non-ASCII id would be undefined behaviour.
    std::transform(character.begin(), character.end(), character.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Text made of blanks gives npos, which must return early since substr(npos) would throw.
    const auto trimmed = [](std::string text) {
        const auto first = text.find_first_not_of(" \t");
        const auto last = text.find_last_not_of(" \t");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    character = trimmed(character);
    // Matching against this fixed list keeps an arbitrary id out of the path: "Cat.pirate" becomes
    // "cat" and gives "UI/Lobby/Art/card-cat", while "fox" or an empty id gives
    // "UI/Lobby/Art/card-duck".
    static constexpr std::array<const char*, 7> Cards = {"cat", "dog", "deer", "cabby", "sheep", "rabbit", "penguin"};
    const bool known = std::any_of(Cards.begin(), Cards.end(), [&](const char* card) { return character == card; });
    return std::string("UI/Lobby/Art/card-") + (known ? character : std::string("duck"));
}

std::unique_ptr<Doc::Element> ResultsToolkitPlayerCard::Create(const std::string& playerName,
                                                               const std::string& characterId) {
    auto card = std::make_unique<Doc::Element>();
    card->AddToClassList(CardClass);
    card->GetStyle().backgroundImage = CardBackgroundPath(characterId);
    card->MarkStyleWritten("background-image");

    auto* portrait = card->AddNew<Doc::Image>();
    portrait->AddToClassList(PortraitClass);
    // The id may come from a peer: only a portrait the kit's store found is named.
    const bool found = HNUIAssets::CharacterIcon(characterId) != nullptr;
    portrait->SetSource(found ? "UI/CharacterIcons/" + HNUIAssets::CharacterIconName(characterId) : std::string());
    portrait->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    portrait->SetPickingMode(Doc::PickingMode::Ignore);

    auto* name = card->AddNew<Doc::Label>();
    name->AddToClassList(NameClass);
    name->SetRichText(false);
    name->SetText(playerName);
    name->SetTooltip(playerName);
    return card;
}

}  // namespace HN::UI::Screens
