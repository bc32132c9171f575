#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"

namespace Platform::Render {
class Sprite;
class Texture2D;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Emotes {

using SpriteFrames = std::vector<std::shared_ptr<Platform::Render::Sprite>>;

// The animation frames of the emotes: one packaged sheet per emote
// ("UI/Textures/Emotes/<key>"), a texture of 4 x 4 equal cells read row by
// row from the top left, sliced once and kept for the run.
class EmoteSheet {
public:
    // Where sheets come from. The texture loader reads the packaged image at
    // a resource path; the sprite loader serves sheets packaged as a sprite,
    // whose texture is then sliced. Either gives none when it has nothing.
    using TextureLoader = std::function<std::shared_ptr<Platform::Render::Texture2D>(const std::string& path)>;
    using SpriteLoader = std::function<std::shared_ptr<Platform::Render::Sprite>(const std::string& path)>;
    static constexpr const char* MissingSheetText = "[EmoteSheet] Missing emote sheet '";

    // The emote's 16 frames; empty for an invalid id or a missing sheet (then
    // nothing is cached, so a later call tries again).
    static SpriteFrames LoadFrames(int emoteId);
    // The 16 sprites of a 4 x 4 sheet, named "<name>_<NN>".
    static SpriteFrames Slice(const std::shared_ptr<Platform::Render::Texture2D>& texture, const std::string& name);
    static int FrameAt(float elapsed, float fps, int frameCount);
    // The cell of a frame in any grid; the index wraps (negative counts from the end).
    static Platform::Engine::Rect FrameRect(int index, int textureWidth, int textureHeight, int columns, int rows);
    static void ClearCache();

    // Empty loaders restore the packaged ones: PNG files under the resource
    // folder for textures, none for sprites.
    static void SetLoaders(TextureLoader textures, SpriteLoader sprites);
    // The packaged PNG at a resource path; none when missing, refused or undecodable.
    static std::shared_ptr<Platform::Render::Texture2D> LoadPackagedTexture(const std::string& path);
    // How many sheets were sliced since the cache was cleared (loads that hit the cache do not count).
    static int SliceCount();
};

}  // namespace Hobnook::Gameplay::Emotes
