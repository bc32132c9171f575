/*
 * Finds the chef's cut-out in the lobby atlas and passes character icon lookups on to HNUIAssets.
 */
#include "ui/screens/lobby/LobbySprites.h"

#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

std::optional<Platform::Engine::Rect> LobbySprites::ChefRect(int textureWidth, int textureHeight) {
    // 832 + 461 = 1293, so the cut-out needs at least that width.
    if (textureWidth <= 1292) {
        return std::nullopt;
    }
    // A height of 1024 gives y = 592.
    const int y = textureHeight - 42 - 390;
    if (y < 0) {
        return std::nullopt;
    }
    return Platform::Engine::Rect(832.0f, static_cast<float>(y), 461.0f, 390.0f);
}

std::shared_ptr<Platform::Render::Sprite> LobbySprites::LoadCharacterIcon(std::string_view skinId) {
    return HNUIAssets::CharacterIcon(skinId);
}

}  // namespace HN::UI::Screens
