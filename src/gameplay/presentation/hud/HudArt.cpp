/*
 * Checks that HUD art exists and hands back a name for it, not the sprite itself. Current picks
 * the installed source or falls back to a built-in one that reads the shared resource store; both
 * slicing and plain loading go through the same typed load.
 */
#include "gameplay/presentation/hud/HudArt.h"

#include <cstdio>

#include "platform/engine/ResourceStore.h"
#include "platform/render/ResourceGraphics.h"
#include "platform/render/Sprite.h"

namespace Hobnook::Gameplay::HUD {
namespace {

HudArt*& Installed() {
    static HudArt* art = nullptr;
    return art;
}

}  // namespace

HudArt& HudArt::Current() {
    static ResourceHudArt defaults;
    return Installed() != nullptr ? *Installed() : defaults;
}

void HudArt::Install(HudArt* art) {
    Installed() = art;
}

std::optional<std::string> ResourceHudArt::LoadSprite(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    // The store refuses paths that could leave the resource folder.
    if (Platform::Render::ResourceGraphics::LoadSprite(Platform::Engine::ResourceStore::Shared(), path) ==
        nullptr) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> ResourceHudArt::SliceSprite(const std::string& atlasPath,
                                                       const Platform::Engine::Rect& cell) {
    const std::shared_ptr<Platform::Render::Sprite> atlas =
        Platform::Render::ResourceGraphics::LoadSprite(Platform::Engine::ResourceStore::Shared(), atlasPath);
    if (atlas == nullptr) {
        return std::nullopt;
    }
    // A cell that leaves the atlas texture gives no sprite.
    if (Platform::Render::Sprite::Create(atlas->GetTexture(), cell, {0.5f, 0.5f}, 100.0f) == nullptr) {
        return std::nullopt;
    }
    // The cell goes into the name, with fractions cut off: a cell at 64,0 of 32 by 32 gives
    // "#64,0,32,32" after the atlas path. Four ints of up to 11 characters fit easily.
    char suffix[96];
    std::snprintf(suffix, sizeof(suffix), "#%d,%d,%d,%d", static_cast<int>(cell.x), static_cast<int>(cell.y),
                  static_cast<int>(cell.width), static_cast<int>(cell.height));
    return atlasPath + suffix;
}

}  // namespace Hobnook::Gameplay::HUD
