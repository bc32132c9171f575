/*
 * Builds sprites, the only way to get one as the constructor is private. Create checks the texture
 * and the rect before it allocates, so a refused call yields null and never a half-filled sprite.
 */
#include "platform/render/Sprite.h"

#include "platform/engine/Log.h"

namespace Platform::Render {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (texture == nullptr) {
        Platform::Engine::Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // The far edges may touch the texture's edge: on a 64 pixel wide texture, x 32 with width 32
    // passes.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.XMax() <= static_cast<float>(texture->Width()) &&
                        rect.YMax() <= static_cast<float>(texture->Height());
    if (!inside) {
        Platform::Engine::Log::Error("Sprite.Create: the rect lies outside texture '" + texture->Name() + "'");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    // Must come before the move below, which empties the pointer.
    sprite->_name = texture->Name();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Size divides by this value, so it has to stay above zero.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->_border = border;
    return sprite;
}

}  // namespace Platform::Render
