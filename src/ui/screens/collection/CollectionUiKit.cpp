/*
 * Assembles the small widgets the collection popups have in common, on top of the toolkit's
 * factory and nine-slice helpers, and decides where a popup is parented and how it is brought up.
 * The helpers keep no state between calls. ResolvePopupParent and PresentPopup belong together, as
 * both start from the same question, whether a UI manager already exists.
 */
#include "ui/screens/collection/CollectionUiKit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/collection/HNProgressBar.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Vector2;

HNProgressBar* CollectionUiKit::CreateProgressBar(const std::string& name, Canvas::RectTransform* parent,
                                                  float width, float height, bool useSliderTextures) {
    Canvas::Image* track = nullptr;
    Canvas::Image* fill = nullptr;
    if (useSliderTextures) {
        track = HNNineSlice::CreateNineImage(name, parent, SliderBackground, 15.0f);
        fill = HNNineSlice::CreateNineImage("Fill", &Canvas::RectTransform::Of(track->GetGameObject()), SliderFill,
                                            15.0f);
    } else {
        // Half the height as corner radius rounds the ends fully: a bar 20 high gets a radius of
        // 10. Track and fill share the one sprite and are told apart by colour.
        const auto rounded = HNUISprites::RoundedRect(height / 2.0f);
        track = HNUIFactory::CreateImage(name, parent, rounded, PlainTrack);
        track->type = Canvas::ImageType::Sliced;
        fill = HNUIFactory::CreateImage("Fill", &Canvas::RectTransform::Of(track->GetGameObject()), rounded,
                                        PlainFill);
        fill->type = Canvas::ImageType::Sliced;
    }
    // Neither part takes pointer events, so a bar laid over something clickable doesn't block it.
    track->raycastTarget = false;
    fill->raycastTarget = false;
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(track->GetGameObject());
    rect.SetSizeDelta({width, height});
    auto* bar = track->GetGameObject().AddComponent<HNProgressBar>();
    // Fill has to be set before SetRatio, which returns without storing anything while there is no
    // fill; the bar would then stay at ratio 0.
    bar->Fill = &Canvas::RectTransform::Of(fill->GetGameObject());
    bar->FillImage = fill;
    bar->SetRatio(0.5f);
    return bar;
}

Canvas::Text* CollectionUiKit::CreateOutlinedText(const std::string& name, Canvas::RectTransform* parent,
                                                  const std::string& text, float size,
                                                  Canvas::TextAlignment alignment) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, OutlineWidth, false, alignment);
}

Canvas::Button* CollectionUiKit::CreateCloseButton(Canvas::RectTransform* parent, std::function<void()> onClick,
                                                   float size, std::optional<Vector2> offset) {
    return HNNineSlice::CreateCloseButton(parent, std::move(onClick), {size, size},
                                          offset.value_or(Vector2{-6.0f, -6.0f}), 12.0f);
}

bool CollectionUiKit::ShowIcon(Canvas::Image& image, std::string_view path) {
    const std::shared_ptr<Platform::Render::Sprite> sprite = path.empty() ? nullptr : HNUIAssets::LoadSprite(path);
    HNUIAssets::SetSprite(image, sprite);
    image.preserveAspect = true;
    // An enabled image without a sprite would still draw as a plain coloured rectangle, so it is
    // disabled instead. A later call with a sprite that loads enables it again.
    image.SetEnabled(sprite != nullptr);
    return sprite != nullptr;
}

void CollectionUiKit::RebuildStars(Canvas::RectTransform& row, int count, float side) {
    // The old stars go at once rather than at the end of the frame, so old and new ones aren't
    // laid out together in the row.
    for (Canvas::RectTransform* child : row.ChildRects()) {
        Platform::Engine::Object::DestroyImmediate(&child->GetGameObject());
    }
    const auto star = HNUIAssets::LoadSprite(StarSprite);
    // A count of zero or less leaves the row empty.
    for (int i = 0; i < std::max(count, 0); ++i) {
        Canvas::Image* image = HNUIFactory::CreateImage("Star", &row, star);
        image->preserveAspect = true;
        image->raycastTarget = false;
        Canvas::RectTransform::Of(image->GetGameObject()).SetSizeDelta({side, side});
        // The size is given twice: SetSizeDelta sizes the rect itself, the layout size is what a
        // layout group on the row goes by.
        HNUIFactory::SetLayoutSize(image, side, side);
    }
}

Canvas::Button* CollectionUiKit::CreateSlicedButton(const std::string& name, Canvas::RectTransform* parent,
                                                    std::string_view path, Vector2 size, Canvas::Image** background) {
    Canvas::Image* image = HNNineSlice::CreateNineImage(name, parent, path, 30.0f);
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(image->GetGameObject());
    rect.SetSizeDelta(size);
    HNUIFactory::SetLayoutSize(image, size.x, size.y);
    if (background != nullptr) {
        *background = image;
    }
    return HNNineSlice::CreateFlatButton(&rect);
}

Canvas::RectTransform* CollectionUiKit::ResolvePopupParent(Canvas::RectTransform* parent,
                                                           const std::string& canvasName) {
    if (parent != nullptr) {
        return parent;
    }
    // Existing can give null, and then the search goes on to the scene. With a manager the answer
    // comes from it alone, even if it has no popup root, and no canvas is looked for.
    if (UIManager* manager = UIManager::Existing()) {
        Canvas::RectTransform* root = manager->PopupRoot();
        return root != nullptr ? root : &Canvas::RectTransform::Of(manager->GetGameObject());
    }
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        if (Canvas::Canvas* canvas = runtime->FindFirstObjectOfType<Canvas::Canvas>()) {
            return &Canvas::RectTransform::Of(canvas->GetGameObject());
        }
    }
    Canvas::Canvas* created = HNUIFactory::CreateCanvasRoot(canvasName, 6);
    return &Canvas::RectTransform::Of(created->GetGameObject());
}

void CollectionUiKit::PresentPopup(BasePopupPanel& popup) {
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(&popup, 0);
    } else {
        popup.Show();
    }
}

void CollectionUiKit::PlaceTopLeft(Canvas::RectTransform& rect, float x, float y, float w, float h) {
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({w, h});
    // Anchored positions grow upwards, hence the minus: x 10, y 20, w 100, h 50 puts the top edge
    // 20 and the bottom edge 70 below the parent's top.
    rect.SetAnchoredPosition({x, -y});
}

}  // namespace HN::UI::Screens
