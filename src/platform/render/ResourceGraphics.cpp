/*
 * Builds textures, sprites and materials out of packaged files. Each public load passes the path
 * and a maker function to the store's LoadAsset, and the maker does the reading and decoding. A
 * sprite gets its picture through LoadTexture, not by decoding it again, so both loads share one
 * texture.
 */
#include "platform/render/ResourceGraphics.h"

#include <vector>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace Platform::Render {

namespace {

// "UI/Textures/Icon" gives "Icon"; a path without a slash is returned whole.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Texture2D> MakeTexture(Engine::ResourceStore& store, const std::string& path) {
    // The order sets the priority: when several files share the path, the .png wins.
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        std::optional<std::vector<std::uint8_t>> bytes = store.LoadBytes(path, extension);
        if (!bytes) {
            continue;
        }
        // The 1 x 1 size is only a start; LoadImage gives the texture the picture's own size.
        auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        if (!texture->LoadImage(*bytes)) {
            Engine::Log::Warning("texture \"" + path + extension + "\" could not be decoded");
            // Ends the search: a broken .png is not replaced by a .jpg of the same name.
            return nullptr;
        }
        texture->SetName(FileName(path));
        return texture;
    }
    return nullptr;
}

std::shared_ptr<Sprite> MakeSprite(Engine::ResourceStore& store, const std::string& path) {
    std::shared_ptr<Texture2D> texture = ResourceGraphics::LoadTexture(store, path);
    if (texture == nullptr) {
        return nullptr;
    }
    // These defaults hold for a sprite without a side file, and for each key that is missing or
    // has the wrong number of values.
    Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border;
    if (std::optional<Engine::FieldReader> fields = store.LoadFields(path + ".sprite")) {
        std::vector<float> values;
        fields->Read("rect", values);
        if (values.size() == 4) {
            rect = Engine::Rect{values[0], values[1], values[2], values[3]};
        }
        // The list is reused, so it is emptied before each read; otherwise the four rect values
        // could be taken for a border the file does not give.
        values.clear();
        fields->Read("pivot", values);
        if (values.size() == 2) {
            pivot = Vector2{values[0], values[1]};
        }
        fields->Read("pixelsPerUnit", pixelsPerUnit);
        values.clear();
        fields->Read("border", values);
        if (values.size() == 4) {
            border = Vector4{values[0], values[1], values[2], values[3]};
        }
    }
    std::shared_ptr<Sprite> sprite =
        Sprite::Create(texture, rect, pivot, pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f, border);
    if (sprite != nullptr) {
        sprite->SetName(texture->Name());
    }
    return sprite;
}

std::shared_ptr<Material> MakeMaterial(Engine::ResourceStore& store, const std::string& path) {
    std::optional<Engine::FieldReader> fields = store.LoadFields(path);
    if (!fields) {
        return nullptr;
    }
    std::string shaderName;
    fields->Read("shader", shaderName);
    // The shader must be registered before the material is loaded, as it is looked up by name
    // here.
    std::shared_ptr<Shader> shader = Shader::Find(shaderName);
    if (shader == nullptr) {
        Engine::Log::Warning("material \"" + path + "\" names an unknown shader \"" + shaderName + "\"");
        return nullptr;
    }
    // Only the shader is taken from the file; other keys in it are not read.
    auto material = std::make_shared<Material>(shader);
    material->SetName(FileName(path));
    return material;
}

}  // namespace

std::shared_ptr<Texture2D> ResourceGraphics::LoadTexture(Engine::ResourceStore& store, const std::string& path) {
    // The store keeps the result under the path, so later loads return the same object and changes
    // to it are seen by all its users.
    return store.LoadAsset<Texture2D>(path, MakeTexture);
}

std::shared_ptr<Sprite> ResourceGraphics::LoadSprite(Engine::ResourceStore& store, const std::string& path) {
    return store.LoadAsset<Sprite>(path, MakeSprite);
}

std::shared_ptr<Material> ResourceGraphics::LoadMaterial(Engine::ResourceStore& store, const std::string& path) {
    return store.LoadAsset<Material>(path, MakeMaterial);
}

}  // namespace Platform::Render
