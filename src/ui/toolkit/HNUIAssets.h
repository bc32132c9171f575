#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"

namespace Platform::Engine {
class ResourceStore;
}
namespace Platform::Render {
class Material;
class Sprite;
}  // namespace Platform::Render
namespace Platform::UI::Canvas {
class FontAsset;
class Image;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// The code-built UI's pictures, fonts and materials from the packaged resource
// store under "UI/", each loaded once per key between cache releases. The
// caches hold references only; live images keep the sprites they show. Main
// thread only.
class HNUIAssets {
public:
    static constexpr const char* GoldBarIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    static constexpr const char* GemBarIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";
    static constexpr const char* GoldIcon = "Textures/LayerLab/Icon_Gold";
    static constexpr const char* GemPurpleIcon = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr const char* InGameSkinRoot = "Textures/InGameSkin/";
    static constexpr const char* InGameButtonFrame = "Textures/InGameSkin/button_frame";
    static constexpr const char* InGameCircleButton = "Textures/InGameSkin/joystick_knob";
    static constexpr const char* InGameJoystickBase = "Textures/InGameSkin/joystick_base";
    static constexpr const char* InGameJoystickKnob = "Textures/InGameSkin/joystick_knob";
    static constexpr const char* InGameCoinIcon = "Textures/InGameSkin/icon_coin";
    static constexpr const char* InGameCoinBar = "Textures/InGameSkin/coin_bar";
    static constexpr const char* InGameTimerIcon = "Textures/InGameSkin/icon_timer";
    static constexpr const char* InGameSettingsIcon = "Textures/InGameSkin/icon_settings";
    static constexpr const char* TitleLineSprite = "Textures/LayerLab/Common_Popup_TitleLIne";
    static constexpr const char* MaterialFolder = "UI/Generated/Materials/";

    static constexpr Platform::Engine::Color InGameMonoIconTint{1.0f, 1.0f, 1.0f, 1.0f};
    // Index i is character number i.
    static constexpr std::array<const char*, 8> CharacterAnimals = {"Cat",   "Dog",    "Duck",  "Penguin",
                                                                    "Sheep", "Rabbit", "Cabby", "Deer"};

    // The sprite at "UI/" + path (a sprite resource, else a whole-texture sprite);
    // none for an empty path (quietly) or a missing one (with a warning, not kept).
    static std::shared_ptr<Platform::Render::Sprite> LoadSprite(std::string_view path);
    // The registered font of that name, else the text renderer's default font
    // (warned once per name); every font falls back to the default font.
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> LoadFont(std::string_view name);
    static void EnsureFontFallbackChain(const std::shared_ptr<Platform::UI::Canvas::FontAsset>& font);
    // The material "UI/Generated/Materials/" + name, or none with a warning on
    // every call; the shader name plays no part (nothing is created here).
    static std::shared_ptr<Platform::Render::Material> LoadOrCreateMaterial(std::string_view name,
                                                                             std::string_view shaderName);
    // "CharacterIcons/<animal>" for a character number 0..7, the first animal
    // named in the id, else the id in title case; ids that fail the store's path
    // rules give none.
    static std::shared_ptr<Platform::Render::Sprite> CharacterIcon(std::string_view characterId);
    // Which portrait an id names (empty for none): the pure half of CharacterIcon.
    static std::string CharacterIconName(std::string_view characterId);
    static void ReleaseCacheReferences();

    // Shows a sprite on a canvas image (which names its sprite by text) and
    // remembers it, so that SpriteOf finds it again.
    static void SetSprite(Platform::UI::Canvas::Image& image, const std::shared_ptr<Platform::Render::Sprite>& sprite);
    static std::shared_ptr<Platform::Render::Sprite> SpriteOf(const Platform::UI::Canvas::Image& image);

    // The store the loads read (the shared one unless a test sets another).
    static Platform::Engine::ResourceStore& Store();
    static void SetStore(Platform::Engine::ResourceStore* store);
};

}  // namespace HN::UI
