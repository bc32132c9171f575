/*
 * Maps a player's skin id to card art and to a catalog skin, with the duck as the fallback for
 * both. Both lookups first pass the id through NormalizeSkinId, so letter case and a missing skin
 * part do not change the result.
 */
#include "ui/screens/lobby/LobbyPlayerSkinResolver.h"

#include <array>

#include "net/session/intent/SessionText.h"

namespace HN::UI::Screens {

namespace {
constexpr std::array<std::string_view, 7> CardCharacters = {"cat",   "dog",    "deer",   "cabby",
                                                            "sheep", "rabbit", "penguin"};
}

std::string LobbyPlayerSkinResolver::NormalizeSkinId(std::string_view id) {
    if (id.empty()) {
        return FallbackSkinId;
    }
    std::string normalized = Hobnook::Net::Session::SessionText::ToLower(id);
    if (normalized.find('.') == std::string::npos) {
        normalized += ".default";
    }
    return normalized;
}

std::string LobbyPlayerSkinResolver::CardBackgroundPath(std::string_view id) {
    const std::string normalized = NormalizeSkinId(id);
    // For "Cat", normalizing gives "cat.default" and the part before the dot is "cat". The dot is
    // there unless the id was changed after NormalizeSkinId.
    const std::string character = normalized.substr(0, normalized.find('.'));
    for (std::string_view known : CardCharacters) {
        if (character == known) {
            return CardArtPrefix + character;
        }
    }
    // The duck has no entry in CardCharacters because it ends up here anyway.
    return std::string(CardArtPrefix) + "duck";
}

const Hobnook::Config::CharacterCatalog::SkinDef* LobbyPlayerSkinResolver::Resolve(
    const Hobnook::Config::CharacterCatalog* catalog, std::string_view id) {
    if (catalog == nullptr) {
        return nullptr;
    }
    const Hobnook::Config::CharacterCatalog::SkinDef* skin = catalog->GetSkinBySingleId(NormalizeSkinId(id));
    // A skin without a model counts as missing. The fallback's lookup result is returned as it
    // comes, without the same model check.
    if (skin == nullptr || !skin->Model().IsSet()) {
        return catalog->GetSkinBySingleId(FallbackSkinId);
    }
    return skin;
}

}  // namespace HN::UI::Screens
