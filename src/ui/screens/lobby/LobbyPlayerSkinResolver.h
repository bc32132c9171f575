#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// Skin ids of the lobby's player cards ("<character>.<skin>") and the card
// art each character is drawn on. Pure.
class LobbyPlayerSkinResolver {
public:
    static constexpr const char* FallbackSkinId = "duck.default";
    static constexpr const char* CardArtPrefix = "UI/Lobby/Art/card-";

    // "duck.default" for an empty id; else lower case, with ".default" added
    // when no skin is named.
    static std::string NormalizeSkinId(std::string_view id);
    // The character's card, or the duck's for a character without one.
    static std::string CardBackgroundPath(std::string_view id);
};

}  // namespace HN::UI::Screens
