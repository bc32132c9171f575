/*
 * Loads sprites, fonts and materials by name and keeps them in one set of caches for the whole
 * process. Sprites and materials come from the store, which can be swapped, while fonts come from
 * the text settings and are given the default font as a fallback. Images hold only a sprite name,
 * so SetSprite and SpriteOf keep a separate map from that name to the sprite shown. Character ids
 * are first turned into an icon name and then follow the ordinary sprite path.
 */
#include "ui/toolkit/HNUIAssets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/render/Material.h"
#include "platform/render/ResourceGraphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/TextSettings.h"

namespace HN::UI {

namespace {

using Platform::Render::Sprite;
using Platform::UI::Canvas::FontAsset;
using Platform::UI::Canvas::TextSettings;

struct AssetCaches {
    // Not owned; null selects the shared store.
    Platform::Engine::ResourceStore* store = nullptr;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> fonts;
    std::map<std::string, std::shared_ptr<Platform::Render::Material>, std::less<>> materials;
    // What canvas images show, by the name they hold; not released with the caches.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> shown;
    // Set once the default font has been offered to the global fallback list. Releasing the caches
    // leaves it set.
    bool globalFallbackReady = false;
};

AssetCaches& Caches() {
    static AssetCaches caches;
    return caches;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The characters go through unsigned char because std::tolower is undefined for negative
    // values, which plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects lower-case input, since it raises first letters and never lowers the rest: "red panda"
// becomes "Red Panda" and "cat2dog" becomes "Cat2Dog".
std::string TitleCase(std::string_view lower) {
    std::string title(lower);
    bool wordStart = true;
    for (char& c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) == 0) {
            wordStart = true;  // a word starts after any non-letter, as in "../secret" -> "../Secret"
        } else if (wordStart) {
            c = static_cast<char>(std::toupper(u));
            wordStart = false;
        }
    }
    return title;
}

// Adds the fallback at most once, and never to its own list, where a font would fall back on
// itself. A null host means the global list, which belongs to no font.
void AppendDefaultFallback(std::vector<std::shared_ptr<FontAsset>>* list, const std::shared_ptr<FontAsset>& fallback,
                           const FontAsset* host) {
    if (list == nullptr || fallback == nullptr || fallback.get() == host) {
        return;
    }
    if (std::find(list->begin(), list->end(), fallback) != list->end()) {
        return;
    }
    list->push_back(fallback);
}

}  // namespace

Platform::Engine::ResourceStore& HNUIAssets::Store() {
    AssetCaches& caches = Caches();
    return caches.store != nullptr ? *caches.store : Platform::Engine::ResourceStore::Shared();
}

// The caller keeps ownership, so the store must outlive its use here. Assets already cached from
// the previous store are still served until ReleaseCacheReferences is called.
void HNUIAssets::SetStore(Platform::Engine::ResourceStore* store) {
    Caches().store = store;
}

std::shared_ptr<Sprite> HNUIAssets::LoadSprite(std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    AssetCaches& caches = Caches();
    if (const auto cached = caches.sprites.find(path); cached != caches.sprites.end() && cached->second) {
        return cached->second;
    }
    // A sprite resource is the texture with its optional sprite side file.
    std::shared_ptr<Sprite> sprite = Platform::Render::ResourceGraphics::LoadSprite(Store(), "UI/" + std::string(path));
    // Failures are not cached, so each further request for a missing sprite searches and warns
    // again.
    if (sprite == nullptr) {
        Platform::Engine::Log::Warning("[HNUIAssets] Sprite not found: " + std::string(path));
        return nullptr;
    }
    caches.sprites[std::string(path)] = sprite;
    return sprite;
}

std::shared_ptr<FontAsset> HNUIAssets::LoadFont(std::string_view name) {
    AssetCaches& caches = Caches();
    if (const auto cached = caches.fonts.find(name); cached != caches.fonts.end() && cached->second) {
        // The chain is checked on a hit too, so a default font that only became available after
        // the first load still gets attached.
        EnsureFontFallbackChain(cached->second);
        return cached->second;
    }
    std::shared_ptr<FontAsset> font = TextSettings::LoadFont(std::string(name));
    if (font == nullptr) {
        Platform::Engine::Log::Warning("[HNUIAssets] Font not found: " + std::string(name) +
                                       " (the text renderer's default font is used instead)");
        font = TextSettings::DefaultFont();
    }
    EnsureFontFallbackChain(font);
    // The default font is stored under the missing name, so the warning is not repeated until the
    // caches are released. If there was no default either, the null entry counts as a miss and the
    // next call tries again.
    caches.fonts[std::string(name)] = font;
    return font;
}

void HNUIAssets::EnsureFontFallbackChain(const std::shared_ptr<FontAsset>& font) {
    if (font == nullptr) {
        return;
    }
    AssetCaches& caches = Caches();
    const std::shared_ptr<FontAsset> fallback = TextSettings::DefaultFont();
    // The global list is filled once, as soon as a default font exists; the font's own list is
    // handled below on every call.
    if (!caches.globalFallbackReady && fallback != nullptr) {
        AppendDefaultFallback(&TextSettings::EnsureGlobalFallbackList(), fallback, nullptr);
        caches.globalFallbackReady = true;
    }
    if (fallback == nullptr || font == fallback) {
        return;
    }
    AppendDefaultFallback(&font->EnsureFallbackList(), fallback, font.get());
}

std::shared_ptr<Platform::Render::Material> HNUIAssets::LoadOrCreateMaterial(std::string_view name,
                                                                              std::string_view shaderName) {
    (void)shaderName;
    AssetCaches& caches = Caches();
    if (const auto cached = caches.materials.find(name); cached != caches.materials.end() && cached->second) {
        return cached->second;
    }
    std::shared_ptr<Platform::Render::Material> material =
        Platform::Render::ResourceGraphics::LoadMaterial(Store(), std::string(MaterialFolder) + std::string(name));
    if (material == nullptr) {
        Platform::Engine::Log::Warning("[HNUIAssets] Material not found: " + std::string(name));
    }
    // A null stored here is treated as a miss by the lookup above, so a missing material is
    // requested again each time.
    caches.materials[std::string(name)] = material;
    return material;
}

// Tries the id as an index into CharacterAnimals, then as text containing one of those names, and
// last as a name in its own right. An empty string means there is no icon.
std::string HNUIAssets::CharacterIconName(std::string_view characterId) {
    if (characterId.empty()) {
        return "";
    }
    long long number = 0;
    const char* end = characterId.data() + characterId.size();
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over by
    // hand and "+3" reads as 3.
    const auto parsed = std::from_chars(characterId.data() + (characterId.front() == '+' ? 1 : 0), end, number);
    // The whole id has to be a number: "3" is an index, but "3x" stops at the x and goes on to the
    // text match. A number out of range, such as -1, ends here with no icon.
    if (parsed.ec == std::errc() && parsed.ptr == end) {
        if (number < 0 || number >= static_cast<long long>(CharacterAnimals.size())) {
            return "";
        }
        return CharacterAnimals[static_cast<std::size_t>(number)];
    }
    const std::string lower = Lower(characterId);
    // The first match in table order wins when an id contains several of the names. Both sides are
    // lowered, so case does not matter.
    for (const char* animal : CharacterAnimals) {
        if (lower.find(Lower(animal)) != std::string::npos) {
            return animal;
        }
    }
    return TitleCase(lower);
}

std::shared_ptr<Sprite> HNUIAssets::CharacterIcon(std::string_view characterId) {
    const std::string animal = CharacterIconName(characterId);
    // Returning here keeps an id without an icon from reaching the loader, so it causes no
    // warning.
    if (animal.empty()) {
        return nullptr;
    }
    // The id may come from a peer: the store refuses a path that could leave
    // its folder, with its warning, and the loader then warns as for any miss.
    return LoadSprite("CharacterIcons/" + animal);
}

// Drops only the references held here; assets that others still hold stay alive. The shown map is
// kept because images store just a name, and SpriteOf could no longer resolve it.
void HNUIAssets::ReleaseCacheReferences() {
    AssetCaches& caches = Caches();
    caches.sprites.clear();
    caches.fonts.clear();
    caches.materials.clear();
}

void HNUIAssets::SetSprite(Platform::UI::Canvas::Image& image, const std::shared_ptr<Sprite>& sprite) {
    if (sprite == nullptr) {
        image.sprite.clear();
        return;
    }
    image.sprite = sprite->Name();
    // Names must be distinct for different sprites: a second sprite with the same name replaces
    // the first for every image that holds that name.
    Caches().shown[sprite->Name()] = sprite;
}

std::shared_ptr<Sprite> HNUIAssets::SpriteOf(const Platform::UI::Canvas::Image& image) {
    if (image.sprite.empty()) {
        return nullptr;
    }
    AssetCaches& caches = Caches();
    const auto found = caches.shown.find(image.sprite);
    // A name that never went through SetSprite gives null; nothing is loaded from here.
    return found == caches.shown.end() ? nullptr : found->second;
}

}  // namespace HN::UI
