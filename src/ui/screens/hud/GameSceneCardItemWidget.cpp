/*
 * Builds a card icon with a press area over it and opens a detail popup for the card it holds.
 * Create assembles the objects and wires the button, SetCardData stores a card and repaints the
 * icon, and a press ends in OnCardPressed, which reads the stored card. The popup is found by key
 * in the screen registry and addressed through the ICardPreviewTarget interface, so its concrete
 * class is not needed here. Build wraps Create with a sample card to match the registry's builder
 * signature.
 */
#include "ui/screens/hud/GameSceneCardItemWidget.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

GameSceneCardItemWidget* GameSceneCardItemWidget::Create(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("GameSceneCardItemWidget", &parent);
    root->SetSizeDelta({ItemSize, ItemSize});
    auto* widget = root->GetGameObject().AddComponent<GameSceneCardItemWidget>();

    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", root);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(icon->GetGameObject()));
    icon->preserveAspect = true;
    // The icon stays off until SetCardData brings a sprite, so an item without a card shows no
    // picture.
    icon->SetEnabled(false);
    widget->IconRect = icon;

    // The press area is a child of its own, so switching the icon off leaves the button's graphic
    // in place. That graphic has zero alpha, which keeps the icon visible under it.
    Canvas::RectTransform* hit = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Button", root));
    auto* target = hit->GetGameObject().AddComponent<Canvas::Image>();
    target->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    auto* button = hit->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = target;
    hit->GetGameObject().AddComponent<HNButtonScale>();
    widget->CardButton = button;
    // The callback keeps a handle, not the raw pointer, and resolves it at each press, so a press
    // that arrives after the widget is gone does nothing.
    Platform::Engine::Handle<GameSceneCardItemWidget> self(widget);
    button->onClick.Subscribe([self] {
        if (GameSceneCardItemWidget* shown = self.Get()) {
            shown->OnCardPressed();
        }
    });
    return widget;
}

GameObject* GameSceneCardItemWidget::Build(Canvas::RectTransform& parent) {
    GameSceneCardItemWidget* widget = Create(parent);
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(widget->GetGameObject());
    // Anchors and pivot share the top-right corner, so the offset is measured between the two
    // corners. With a 70 unit item, it covers 120 to 190 units in from the right edge and 16 to 86
    // down from the top.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-120.0f, -16.0f});
    CardPreviewData sample;
    sample.icon = HNUIAssets::LoadSprite(SampleIcon);
    sample.name = "Quick Feet";
    sample.description = "Increase movement speed of all chefs by 15% for the rest of the match.";
    sample.rarityName = Hobnook::Core::Loc::Tr("Rare");
    sample.rarityColor = HNTheme::Accent;
    sample.level = 1;
    sample.cursed = false;
    widget->SetCardData(sample);
    return &widget->GetGameObject();
}

void GameSceneCardItemWidget::SetCardData(std::optional<CardPreviewData> card) {
    // The card is stored before the icon is checked, so a press still finds its data when the icon
    // no longer exists.
    _cardData = std::move(card);
    Canvas::Image* icon = IconRect.Get();
    if (icon == nullptr) {
        return;
    }
    // A missing card and a card without a sprite end the same way: a null sprite and a disabled
    // icon.
    const std::shared_ptr<Platform::Render::Sprite> sprite =
        _cardData.has_value() ? _cardData->icon : nullptr;
    HNUIAssets::SetSprite(*icon, sprite);
    icon->SetEnabled(sprite != nullptr);
    // The colour is written on every repaint, so the tint of a cursed card does not carry over to
    // the next one.
    icon->color = _cardData.has_value() && _cardData->cursed ? CursedTint : Color::White();
}

void GameSceneCardItemWidget::OnCardPressed() {
    if (!_cardData.has_value()) {
        Log::Error("[GameSceneCardItemWidget] card data is null");
        return;
    }
    Canvas::Canvas* canvas = GetComponentInParent<Canvas::Canvas>(true);
    // The topmost ancestor is the fallback parent, used when no canvas is found above the item.
    Platform::Engine::Transform* top = &GetTransform();
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    GameObject& parentObject = canvas != nullptr ? canvas->GetGameObject() : top->GetGameObject();
    // The lookup happens at press time, so the popup may be registered after this widget was
    // created. An entry holding an empty function counts as not registered.
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    const auto found = builders.find(PopupKey);
    if (found == builders.end() || !found->second) {
        Log::Warning("[GameSceneCardItemWidget] CardPreviewPopup is not registered; card not shown");
        return;
    }
    GameObject* built = found->second(Canvas::RectTransform::Of(parentObject));
    // The interface is looked for on the returned object itself, so a popup builder must return
    // the object that carries it.
    ICardPreviewTarget* popup = built != nullptr ? built->GetComponent<ICardPreviewTarget>() : nullptr;
    if (popup == nullptr) {
        // The builder has already placed its object under the parent, so an unusable one must be
        // destroyed or it would stay on the canvas.
        if (built != nullptr) {
            Platform::Engine::Object::Destroy(built);
        }
        Log::Warning("[GameSceneCardItemWidget] CardPreviewPopup builder gave no card preview");
        return;
    }
    popup->ShowForCard(*_cardData);
}

}  // namespace HN::UI::Screens
