#pragma once

#include <memory>
#include <string>

namespace Platform::Engine {
class ResourceStore;
}

namespace Platform::Render {

class Material;
class Sprite;
class Texture2D;

// The typed loads of pictures and materials from the packaged resource store,
// under its path rules and kept by it:
// - a texture is "<path>.png" (or ".jpg"), decoded by the image layer, RGBA,
//   without mipmaps, named after the file;
// - a sprite is that texture with the optional "<path>.sprite.json":
//   "rect" [x, y, w, h] from the bottom left (default the whole texture),
//   "pivot" [x, y] (default centre), "pixelsPerUnit" (default 100) and
//   "border" [left, bottom, right, top] (default none);
// - a material is "<path>.json" naming its shader ("shader", found with
//   Shader::Find); an unknown shader gives none with a warning.
// A missing or undecodable asset gives none (undecodable ones with a warning);
// a refused path gives none with the store's warning.
class ResourceGraphics {
public:
    static std::shared_ptr<Texture2D> LoadTexture(Engine::ResourceStore& store, const std::string& path);
    static std::shared_ptr<Sprite> LoadSprite(Engine::ResourceStore& store, const std::string& path);
    static std::shared_ptr<Material> LoadMaterial(Engine::ResourceStore& store, const std::string& path);
};

}  // namespace Platform::Render
