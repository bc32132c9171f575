/*
 * Places and fills canvas widgets for shop-style screens, adding fixed styling on top of the
 * shared UI factories. It holds no state of its own: each call works on the nodes it is given.
 * Price display is the one path with a decision in it, where text that parses as currency becomes
 * a number with an icon and other text is normalised and shown alone.
 */
#include "ui/screens/shop/ShopUiKit.h"

#include "gameplay/player/appearance/CurrencyPrice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Config::CurrencyPrice;

namespace {

// Compares plain characters instead of using the locale-aware library test, which is undefined for
// negative char values such as the bytes of the dash.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

Canvas::RectTransform* ShopUiKit::PlaceTopLeft(Canvas::RectTransform* rect, float x, float y, float w, float h) {
    if (rect == nullptr) {
        return nullptr;
    }
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    // Canvas y grows upwards, so a distance down from the top is negated: x 20, y 30 becomes (20,
    // -30).
    rect->SetAnchoredPosition({x, -y});
    // With both anchors on one point, the size delta is the actual width and height.
    rect->SetSizeDelta({w, h});
    return rect;
}

Canvas::Button* ShopUiKit::CreateCloseButton(Canvas::RectTransform* parent, std::function<void()> onClick, float size,
                                             std::optional<Platform::Engine::Vector2> offset) {
    return HNNineSlice::CreateCloseButton(parent, std::move(onClick), {size, size},
                                          offset.value_or(Platform::Engine::Vector2{-10.0f, -10.0f}), 10.0f);
}

Canvas::Text* ShopUiKit::CreateTitleText(const std::string& name, Canvas::RectTransform* parent,
                                         const std::string& text, float size) {
    Canvas::Text* label =
        HNUIFactory::CreateOutlinedText(name, parent, text, size, 0.35f, false, Canvas::TextAlignment::Center);
    label->wordWrap = false;
    return label;
}

Canvas::RectTransform* ShopUiKit::CreateHScroll(const std::string& name, Canvas::RectTransform* parent,
                                                Canvas::ScrollRect** scroll) {
    return HNUIFactory::CreateHScrollView(name, parent, scroll, true);
}

// Trims by narrowing the view and copies once at the end. " 120 " becomes "120", inner spaces
// stay, and the emptiness test guards front and back on blank input.
std::string ShopUiKit::NormalizePriceText(std::string_view price) {
    while (!price.empty() && IsSpace(price.front())) {
        price.remove_prefix(1);
    }
    while (!price.empty() && IsSpace(price.back())) {
        price.remove_suffix(1);
    }
    if (price.empty() || price == NoPrice || price == "...") {
        return NoPrice;
    }
    return std::string(price);
}

// The label is required and the icon optional; without a label the icon is left untouched too.
void ShopUiKit::ApplyPrice(std::string_view price, Canvas::Text* label, Canvas::Image* icon) {
    if (label == nullptr) {
        return;
    }
    std::string currency;
    int amount = 0;
    if (CurrencyPrice::TryParse(price, currency, amount)) {
        label->text = std::to_string(amount);
        if (icon != nullptr) {
            // Gems get the gem icon, and a parsed price in another currency gets the gold one.
            HNUIAssets::SetSprite(*icon, HNUIAssets::LoadSprite(currency == CurrencyPrice::Gems ? GemIcon : GoldIcon));
            icon->preserveAspect = true;
            // An earlier unparsed price may have hidden this same icon, so it has to be switched
            // on again.
            icon->GetGameObject().SetActive(true);
        }
        return;
    }
    label->text = NormalizePriceText(price);
    if (icon != nullptr) {
        icon->GetGameObject().SetActive(false);
    }
}

void ShopUiKit::FillRecipeIcons(Canvas::RectTransform* row,
                                const std::vector<std::shared_ptr<Platform::Render::Sprite>>* icons,
                                float size) {
    if (row == nullptr) {
        return;
    }
    // Counting down keeps the remaining indexes valid even if a child leaves the row as it is
    // destroyed.
    for (int i = row->GetTransform().ChildCount() - 1; i >= 0; --i) {
        Platform::Engine::Object::Destroy(&row->GetTransform().GetChild(i)->GetGameObject());
    }
    // Tested after the clearing loop, so a null list still empties the row.
    if (icons == nullptr) {
        return;
    }
    for (const SpritePtr& sprite : *icons) {
        Canvas::Image* icon = HNUIFactory::CreateImage("RecipeIcon", row, sprite);
        HNUIFactory::SetLayoutSize(icon, size, size);
    }
}

}  // namespace HN::UI::Screens
