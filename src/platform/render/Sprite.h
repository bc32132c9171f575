#pragma once

#include <memory>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Texture2D.h"

namespace Platform::Render {

using Platform::Engine::Rect;
using Platform::Engine::Vector2;
using Platform::Engine::Vector4;

// A rect of a texture shown as an image: its pivot (0..1 within the rect),
// pixels per world unit and the four border widths of nine-slicing
// (left, bottom, right, top, in pixels).
class Sprite {
public:
    // None, with an error, when the rect leaves the texture or the texture is missing.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          const Vector4& border = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    const Rect& TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 Border() const { return _border; }
    bool HasBorder() const { return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0; }
    // The sprite's size in world units.
    Vector2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

private:
    Sprite() = default;

    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

}  // namespace Platform::Render
