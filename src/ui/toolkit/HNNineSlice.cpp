/*
 * Builds images, buttons and panel skins from art that stretches with fixed corners. Slice
 * supplies the sprites and caches them by path and border, and the image builders hand them to
 * HNUIAssets::SetSprite, which records them by name. The buttons come in two forms: an invisible
 * click area laid over a node, or the framed image itself, both with HNButtonScale for press
 * feedback.
 */
#include "ui/toolkit/HNNineSlice.h"

#include <algorithm>
#include <map>

#include "core/FormatArg.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

namespace {

using Platform::Render::Sprite;

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SlicedCache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// Searches direct children only and returns the first match, or null when none has the name.
Platform::Engine::Transform* ChildNamed(Platform::Engine::Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Platform::Engine::Transform* child = parent.GetChild(i);
        if (child != nullptr && child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

// The 0.4 limit leaves at least a fifth of the shorter side as a stretchable middle. A border of
// 20 on 40 x 100 art becomes 16, while on 100 x 100 it stays 20.
float HNNineSlice::ClampedBorder(float border, float width, float height) {
    return std::min(border, 0.4f * std::min(width, height));
}

std::shared_ptr<Sprite> HNNineSlice::Slice(std::string_view path, float border) {
    // The border is part of the key because the same art may be wanted with different borders,
    // each needing its own sprite.
    const std::string key =
        std::string(path) + "#" + Hobnook::Core::FormatArg(static_cast<double>(border)).DefaultText();
    auto& cache = SlicedCache();
    // A stored null does not count as a hit, so art that failed to load is tried again on the next
    // call.
    if (const auto cached = cache.find(key); cached != cache.end() && cached->second) {
        return cached->second;
    }
    std::shared_ptr<Sprite> sprite = HNUIAssets::LoadSprite(path);
    if (sprite == nullptr) {
        cache[key] = nullptr;
        return nullptr;
    }
    // Art that brings its own border is used unchanged, and the requested border is ignored.
    if (sprite->HasBorder()) {
        cache[key] = sprite;
        return sprite;
    }
    const Platform::Engine::Rect& rect = sprite->TextureRect();
    const float width = ClampedBorder(border, rect.width, rect.height);
    std::shared_ptr<Sprite> sliced =
        Sprite::Create(sprite->GetTexture(), rect, {0.5f, 0.5f}, 100.0f, {width, width, width, width});
    if (sliced != nullptr) {
        // HNUIAssets::SetSprite files sprites under their name, so a name unique to path and
        // border keeps two slices of one texture from replacing each other there.
        sliced->SetName(key);
    }
    cache[key] = sliced;
    return sliced;
}

void HNNineSlice::ReleaseCacheReferences() {
    SlicedCache().clear();
}

void HNNineSlice::ResetStatics() {
    SlicedCache().clear();
}

Canvas::Image* HNNineSlice::CreateNineImage(const std::string& name, Canvas::RectTransform* parent,
                                            std::string_view path, float border) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, parent);
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*image, Slice(path, border));
    image->type = Canvas::ImageType::Sliced;
    // The sliced sprite has a border in either case, so the source sprite is asked instead whether
    // the border was its own. Only such art gets the multiplier of 2.
    const std::shared_ptr<Sprite> own = HNUIAssets::LoadSprite(path);
    if (own != nullptr && own->HasBorder()) {
        image->pixelsPerUnitMultiplier = 2.0f;
    }
    // Decorative images must not take pointer hits; CreateCloseButton turns this back on when the
    // frame itself is the button.
    image->raycastTarget = false;
    return image;
}

Canvas::Button* HNNineSlice::CreateFlatButton(Canvas::RectTransform* parent, ClickAction onClick) {
    Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Button", parent));
    Platform::Engine::GameObject& object = rect->GetGameObject();
    auto* image = object.AddComponent<Canvas::Image>();
    // Zero alpha hides the image, yet it stays present as the raycast target that receives the
    // clicks.
    image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    image->raycastTarget = true;
    auto* button = object.AddComponent<Canvas::Button>();
    button->targetGraphic = image;
    if (onClick) {
        button->onClick.Subscribe(std::move(onClick));
    }
    object.AddComponent<HNButtonScale>();
    return button;
}

Canvas::Image* HNNineSlice::SkinPanel(Canvas::RectTransform* panel, std::string_view artPath, float border,
                                      std::optional<Platform::Engine::Color> tint, bool hideCloseButton) {
    if (panel == nullptr) {
        return nullptr;
    }
    // A panel without an image skips the art but still has its children hidden below, and the
    // result is then null.
    auto* image = panel->GetComponent<Canvas::Image>();
    if (image != nullptr) {
        HNUIAssets::SetSprite(*image, Slice(artPath, border));
        image->type = Canvas::ImageType::Sliced;
        const std::shared_ptr<Sprite> own = HNUIAssets::LoadSprite(artPath);
        if (own != nullptr && own->HasBorder()) {
            image->pixelsPerUnitMultiplier = 2.0f;
        }
        image->color = tint.value_or(Platform::Engine::Color::White());
    }
    Platform::Engine::Transform& transform = panel->GetTransform();
    // The old frame is deactivated rather than destroyed, so it remains in the hierarchy.
    if (Platform::Engine::Transform* frame = ChildNamed(transform, "Border")) {
        frame->GetGameObject().SetActive(false);
    }
    if (hideCloseButton) {
        if (Platform::Engine::Transform* close = ChildNamed(transform, "CloseButton")) {
            close->GetGameObject().SetActive(false);
        }
    }
    return image;
}

Canvas::Button* HNNineSlice::CreateCloseButton(Canvas::RectTransform* parent, ClickAction onClick,
                                               Platform::Engine::Vector2 size, Platform::Engine::Vector2 offset,
                                               float border, Platform::Engine::Vector2 iconOffset,
                                               std::optional<Platform::Engine::Vector2> iconSize, bool scaleFrame) {
    Canvas::Image* frame = CreateNineImage("CloseButton", parent, CloseFrameArt, border);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    // Anchors and pivot both sit at the parent's top right corner, so offset is measured from
    // there and a negative x moves the button inwards.
    frameRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    frameRect->SetPivot({1.0f, 1.0f});
    frameRect->SetSizeDelta(size);
    frameRect->SetAnchoredPosition(offset);

    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", frameRect, HNUIAssets::LoadSprite(CloseIconArt),
                                                   Platform::Engine::Color::White());
    // The default icon is square and follows the button's width alone: a width of 80 gives 44 x
    // 44.
    const Platform::Engine::Vector2 iconSide = iconSize.value_or(Platform::Engine::Vector2{0.55f * size.x, 0.55f * size.x});
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, iconSide, iconOffset);

    // The press scale acts on the object that carries HNButtonScale. In the flat form that is the
    // invisible child, so the frame and icon stay still; otherwise it is the frame, and the icon
    // shrinks with it as its child.
    if (!scaleFrame) {
        return CreateFlatButton(frameRect, std::move(onClick));
    }
    frame->raycastTarget = true;
    auto* button = frame->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = frame;
    if (onClick) {
        button->onClick.Subscribe(std::move(onClick));
    }
    frame->GetGameObject().AddComponent<HNButtonScale>();
    return button;
}

}  // namespace HN::UI
