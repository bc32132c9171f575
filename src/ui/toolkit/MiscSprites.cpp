/*
 * Builds shared UI pieces with fixed styling and cuts sprites out of larger atlas pictures. Input
 * fields and close buttons are handed on to the common factories with this look filled in. Atlas
 * regions are given from the top-left corner, flipped to a bottom-left origin, and then used to
 * create a sprite on the atlas's own texture.
 */
#include "ui/toolkit/MiscSprites.h"

#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/InputField.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

Canvas::InputField* MiscSprites::CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                  const std::string& placeholder, float fontSize) {
    HNUIFactory::InputFieldOptions options;
    options.fontSize = fontSize;
    options.font = HNTheme::FontBold();
    options.placeholderFont = HNTheme::FontBody();
    options.alignment = Canvas::TextAlignment::MidlineLeft;
    return HNUIFactory::CreateInputField(name, parent, placeholder, options);
}

Platform::Engine::Rect MiscSprites::AtlasRect(float x, float y, float width, float height, float textureHeight) {
    // Flips the y axis: a region 50 high starting 100 below the top of a 1024 texture gets y =
    // 1024 - 100 - 50 = 874.
    return Platform::Engine::Rect{x, textureHeight - y - height, width, height};
}

std::shared_ptr<Platform::Render::Sprite> MiscSprites::LoadAtlasRegion(std::string_view path,
                                                                       const Platform::Engine::Rect& region) {
    const std::shared_ptr<Platform::Render::Sprite> atlas = HNUIAssets::LoadSprite(path);
    if (atlas == nullptr || atlas->GetTexture() == nullptr) {
        return nullptr;
    }
    const auto& texture = atlas->GetTexture();
    std::shared_ptr<Platform::Render::Sprite> sprite = Platform::Render::Sprite::Create(
        texture, AtlasRect(region.x, region.y, region.width, region.height, static_cast<float>(texture->Height())),
        {0.5f, 0.5f}, 100.0f);
    if (sprite != nullptr) {
        // The name drops fractions and leaves out the size, so two regions that start within the
        // same whole pixel get the same name.
        sprite->SetName(std::string(path) + "_" + std::to_string(static_cast<int>(region.x)) + "_" +
                        std::to_string(static_cast<int>(region.y)));
    }
    return sprite;
}

Canvas::Button* MiscSprites::CreateCloseButton(Canvas::RectTransform* parent, std::function<void()> onClick) {
    return HNNineSlice::CreateCloseButton(parent, std::move(onClick), {84.0f, 90.0f}, {28.0f, 14.0f}, 20.0f,
                                          {0.0f, 4.0f}, Platform::Engine::Vector2{46.0f, 50.0f}, true);
}

}  // namespace HN::UI
