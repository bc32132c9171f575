#include "gameplay/presentation/hud/HudArt.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/ApplicationPaths.h"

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
    if (path.empty() || path.find("..") != std::string::npos) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::path(Platform::Engine::ApplicationPaths::ResourcePath()) / (path + ".png");
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> ResourceHudArt::SliceSprite(const std::string& atlasPath,
                                                       const Platform::Engine::Rect& cell) {
    if (!LoadSprite(atlasPath)) {
        return std::nullopt;
    }
    char suffix[96];
    std::snprintf(suffix, sizeof(suffix), "#%d,%d,%d,%d", static_cast<int>(cell.x), static_cast<int>(cell.y),
                  static_cast<int>(cell.width), static_cast<int>(cell.height));
    return atlasPath + suffix;
}

}  // namespace Hobnook::Gameplay::HUD
