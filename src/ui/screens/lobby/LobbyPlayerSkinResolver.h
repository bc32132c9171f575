#pragma once

#include <string>
#include <string_view>

#include "gameplay/player/appearance/CharacterCatalog.h"

namespace HN::UI::Screens {

// Skin ids of the lobby's player cards ("<character>.<skin>") and the card
// art each character is drawn on.
class LobbyPlayerSkinResolver {
public:
    static constexpr const char* FallbackSkinId = "duck.default";
    static constexpr const char* CardArtPrefix = "UI/Lobby/Art/card-";

    // "duck.default" for an empty id; else lower case, with ".default" added
    // when no skin is named.
    static std::string NormalizeSkinId(std::string_view id);
    // The character's card, or the duck's for a character without one.
    static std::string CardBackgroundPath(std::string_view id);
    // The skin to render for an id: the catalog's skin when it has a model,
    // else the duck's default; none without a catalog.
    static const Hobnook::Config::CharacterCatalog::SkinDef* Resolve(const Hobnook::Config::CharacterCatalog* catalog,
                                                                     std::string_view id);
};

}  // namespace HN::UI::Screens
