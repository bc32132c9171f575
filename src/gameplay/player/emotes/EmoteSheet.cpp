/*
 * Turns an emote id into its sixteen sprite frames, and works out which frame is due and where its
 * cell lies. A load checks the id and then the cache, asks the texture loader, falls back on the
 * sprite loader, slices the texture and stores the result only when it has a first frame. Cache,
 * loaders and slice counter share one static state without a lock, so calls must not overlap on
 * several threads.
 */
#include "gameplay/player/emotes/EmoteSheet.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "gameplay/player/emotes/EmoteCatalog.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Emotes {

using Platform::Render::Sprite;
using Platform::Render::Texture2D;

namespace {

// An empty loader here means the default one, which LoadTexture and LoadSprite choose at each
// call.
struct SheetState {
    std::map<int, SpriteFrames> cache;
    EmoteSheet::TextureLoader textures;
    EmoteSheet::SpriteLoader sprites;
    int slices = 0;
};

// A local static is built on first use, so it is ready even for a caller that runs during static
// initialization.
SheetState& State() {
    static SheetState state;
    return state;
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& path) {
    const SheetState& state = State();
    return state.textures ? state.textures(path) : EmoteSheet::LoadPackagedTexture(path);
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    const SheetState& state = State();
    return state.sprites ? state.sprites(path) : nullptr;
}

}  // namespace

// The caller gets its own vector, but the sprites in it are shared with the cache.
SpriteFrames EmoteSheet::LoadFrames(int emoteId) {
    if (!EmoteCatalog::IsValid(emoteId)) {
        return {};
    }
    SheetState& state = State();
    const auto cached = state.cache.find(emoteId);
    if (cached != state.cache.end() && !cached->second.empty() && cached->second.front() != nullptr) {
        return cached->second;
    }
    const std::string path = EmoteCatalog::ResourcePath(emoteId);
    std::shared_ptr<Texture2D> texture = LoadTexture(path);
    if (texture == nullptr) {
        if (const std::shared_ptr<Sprite> sprite = LoadSprite(path)) {
            // Only the sprite's texture is used. Its own rectangle is ignored and the whole
            // texture is cut into cells.
            texture = sprite->GetTexture();
        }
    }
    if (texture == nullptr) {
        Platform::Engine::Log::Warning(std::string(MissingSheetText) + path + "'.");
        return {};
    }
    SpriteFrames frames = Slice(texture, EmoteCatalog::Get(emoteId).Key);
    // Only the first frame decides whether the sheet counts as loaded; a later one may still be
    // null.
    if (frames.empty() || frames.front() == nullptr) {
        Platform::Engine::Log::Warning(std::string(MissingSheetText) + path + "'.");
        return {};
    }
    state.cache[emoteId] = frames;
    return frames;
}

SpriteFrames EmoteSheet::Slice(const std::shared_ptr<Texture2D>& texture, const std::string& name) {
    if (texture == nullptr) {
        return {};
    }
    // Counts each cut of a real texture, direct calls to Slice included.
    ++State().slices;
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    SpriteFrames frames;
    frames.reserve(EmoteCatalog::FramesPerSheet);
    for (int i = 0; i < EmoteCatalog::FramesPerSheet; ++i) {
        const int column = i % EmoteCatalog::Columns;
        const int row = i / EmoteCatalog::Columns;
        // y grows upwards and a rectangle starts at its lower edge, hence row + 1. Frame 5 of a
        // 256 x 256 sheet is column 1, row 1: x = 64, y = 256 - 128 = 128. The factor 0.25 stands
        // for four columns and four rows, so another grid in the catalog needs a change here too.
        const Platform::Engine::Rect rect(width * 0.25f * static_cast<float>(column),
                                          height - height * 0.25f * static_cast<float>(row + 1), width * 0.25f,
                                          height * 0.25f);
        std::shared_ptr<Sprite> sprite = Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.0f);
        if (sprite != nullptr) {
            char suffix[16];
            std::snprintf(suffix, sizeof(suffix), "_%02d", i);
            sprite->SetName(name + suffix);
        }
        // A null sprite is pushed as well, so that a frame's position stays equal to its number.
        frames.push_back(std::move(sprite));
    }
    return frames;
}

int EmoteSheet::FrameAt(float elapsed, float fps, int frameCount) {
    // The negated comparisons also send NaN to frame 0.
    if (!(fps > 0.0f) || !(elapsed >= 0.0f) || frameCount < 1) {
        return 0;
    }
    // The remainder is taken in double before the cast, so a long running time does not overflow
    // the int.
    const double frame = std::floor(static_cast<double>(elapsed) * static_cast<double>(fps));
    return static_cast<int>(std::fmod(frame, static_cast<double>(frameCount)));
}

Platform::Engine::Rect EmoteSheet::FrameRect(int index, int textureWidth, int textureHeight, int columns, int rows) {
    if (columns < 1) {
        columns = 1;
    }
    if (rows < 1) {
        rows = 1;
    }
    const int cells = columns * rows;
    int wrapped = index % cells;
    // The remainder of a negative number is negative in C++: -1 % 16 is -1, and adding 16 gives
    // the last cell, 15.
    if (wrapped < 0) {
        wrapped += cells;
    }
    const int column = wrapped % columns;
    const int row = wrapped / columns;
    const float cellWidth = static_cast<float>(textureWidth) / static_cast<float>(columns);
    const float cellHeight = static_cast<float>(textureHeight) / static_cast<float>(rows);
    return {cellWidth * static_cast<float>(column),
            static_cast<float>(textureHeight) - cellHeight * static_cast<float>(row + 1), cellWidth, cellHeight};
}

// Frames already handed out stay alive through their shared pointers.
void EmoteSheet::ClearCache() {
    State().cache.clear();
    State().slices = 0;
}

// The cache is kept, so sheets loaded earlier are still served until ClearCache is called.
void EmoteSheet::SetLoaders(TextureLoader textures, SpriteLoader sprites) {
    State().textures = std::move(textures);
    State().sprites = std::move(sprites);
}

std::shared_ptr<Texture2D> EmoteSheet::LoadPackagedTexture(const std::string& path) {
    // The path is checked before it is joined to the resource folder, so a refused one never
    // reaches the file system.
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path)) {
        return nullptr;
    }
    const std::string file = Platform::Engine::ApplicationPaths::ResourcePath() + "/" + path + ".png";
    if (!Platform::Engine::Files::Exists(file)) {
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Platform::Engine::Files::ReadAllBytes(file);
    if (!bytes) {
        return nullptr;
    }
    // The 1 x 1 size is only a start; Slice cuts by the width and height the texture has after
    // decoding.
    auto texture = std::make_shared<Texture2D>(1, 1, Platform::Render::TextureFormat::RGBA32, false);
    if (!texture->LoadImage(*bytes)) {
        return nullptr;
    }
    texture->SetName(path);
    return texture;
}

int EmoteSheet::SliceCount() {
    return State().slices;
}

}  // namespace Hobnook::Gameplay::Emotes
