#pragma once

#include <optional>
#include <string>

#include "platform/engine/Rect.h"

namespace Hobnook::Gameplay::HUD {

// Where the HUD's sprites come from: by resource path, or a cell cut out of
// an atlas sprite; the result is what an image names as its sprite. An
// absent result means the art is missing. The default loads typed sprites
// from the packaged resource store; tests install their own.
class HudArt {
public:
    virtual ~HudArt() = default;

    virtual std::optional<std::string> LoadSprite(const std::string& path) = 0;
    // A cell of the atlas in pixels from its bottom-left corner.
    virtual std::optional<std::string> SliceSprite(const std::string& atlasPath,
                                                   const Platform::Engine::Rect& cell) = 0;

    static HudArt& Current();
    // nullptr restores the resource store. The caller keeps ownership.
    static void Install(HudArt* art);
};

// The packaged resource store's sprites, through the render layer's typed loads.
class ResourceHudArt : public HudArt {
public:
    std::optional<std::string> LoadSprite(const std::string& path) override;
    std::optional<std::string> SliceSprite(const std::string& atlasPath,
                                           const Platform::Engine::Rect& cell) override;
};

}  // namespace Hobnook::Gameplay::HUD
