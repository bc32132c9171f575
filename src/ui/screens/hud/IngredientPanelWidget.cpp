/*
 * Fills a fixed-size panel with one grid cell per ingredient, each a picture with an optional
 * count over it. Create builds the empty panel and its grid, and SetData then replaces the whole
 * content each time. The sprite overload only folds duplicates into entries and hands them to the
 * entry overload, which alone creates cells. Handles to those cells are kept so that Clear can
 * destroy them later.
 */
#include "ui/screens/hud/IngredientPanelWidget.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/GridLayoutGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

IngredientPanelWidget* IngredientPanelWidget::Create(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("IngredientPanelWidget", &parent);
    root->SetSizeDelta({PanelSize, PanelSize});
    auto* widget = root->GetGameObject().AddComponent<IngredientPanelWidget>();
    Canvas::RectTransform* items = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Items", root));
    // Three cells of 64 with a spacing of -15 take 3 * 64 - 2 * 15 = 162 units, so a full row fits
    // inside the 200 unit panel.
    Canvas::GridLayoutGroup* grid =
        HNUIFactory::AddGrid(&items->GetGameObject(), {IconSize, IconSize}, ItemSpacing, Columns);
    grid->childAlignment = Canvas::ChildAlignment::MiddleCenter;
    widget->ItemContainer = items;
    return widget;
}

GameObject* IngredientPanelWidget::Build(Canvas::RectTransform& parent) {
    IngredientPanelWidget* widget = Create(parent);
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(widget->GetGameObject());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    const SpritePtr cabbage = HNUIAssets::LoadSprite("Textures/BakedIcons/cabbage_slide");
    const SpritePtr cheese = HNUIAssets::LoadSprite("Textures/BakedIcons/cheese");
    const SpritePtr onion = HNUIAssets::LoadSprite("Textures/BakedIcons/onion_slide");
    widget->SetData(std::vector<IngredientEntry>{{cabbage, 2}, {cheese, 1}, {onion, 1}});
    return &widget->GetGameObject();
}

void IngredientPanelWidget::Clear() {
    for (const auto& item : _items) {
        // A handle may no longer resolve if the cell was destroyed some other way, for instance
        // along with its parent.
        if (GameObject* object = item.Get()) {
            Platform::Engine::Object::Destroy(object);
        }
    }
    // The list empties at once, while the destroyed cells stay under the container until the
    // frame's destroys run. ItemCount therefore drops to zero before the children are gone.
    _items.clear();
}

void IngredientPanelWidget::SetData(const std::vector<IngredientEntry>& entries) {
    // Clearing comes before the container check, so a panel without a container still ends up
    // empty.
    Clear();
    Canvas::RectTransform* container = ItemContainer.Get();
    if (container == nullptr) {
        return;
    }
    for (const IngredientEntry& entry : entries) {
        if (entry.Icon == nullptr) {
            continue;
        }
        Canvas::RectTransform* cell = HNUIFactory::CreateRect("Ingredient", container);
        Canvas::Image* icon = HNUIFactory::CreateImage("Icon", cell, entry.Icon);
        HNUIFactory::FullStretch(&Canvas::RectTransform::Of(icon->GetGameObject()));
        icon->preserveAspect = true;
        // A count of one, or less, still shows the picture but gets no text.
        if (entry.Count > 1) {
            Canvas::Text* count = HNUIFactory::CreateLiteralText(
                "Count", cell, "x" + std::to_string(entry.Count), 20.0f, HNTheme::TextDark,
                HNTheme::FontBold(), Canvas::TextAlignment::Center);
            Canvas::RectTransform& countRect = Canvas::RectTransform::Of(count->GetGameObject());
            countRect.Stretch(0.0f, -15.0f, 0.0f, 15.0f);
        }
        _items.emplace_back(&cell->GetGameObject());
    }
}

// Folds repeats with a linear search, which suits a short list. Cabbage, cheese, none, cabbage,
// cabbage becomes cabbage 3 and cheese 1.
void IngredientPanelWidget::SetData(const std::vector<SpritePtr>& sprites) {
    std::vector<IngredientEntry> entries;
    for (const SpritePtr& sprite : sprites) {
        if (sprite == nullptr) {
            continue;
        }
        bool counted = false;
        for (IngredientEntry& entry : entries) {
            // This compares pointers: two separately made sprites with the same picture would
            // count as two ingredients.
            if (entry.Icon == sprite) {
                ++entry.Count;
                counted = true;
                break;
            }
        }
        if (!counted) {
            entries.push_back({sprite, 1});
        }
    }
    SetData(entries);
}

}  // namespace HN::UI::Screens
