/*
 * Builds one order ticket out of canvas objects and fills it with an order's content. Create makes
 * the sized root and has BuildHierarchy assemble the parts, which are kept as handles; the setters
 * look their part up through its handle and do nothing when it is gone. Ingredient badges, a
 * spacer and the final action share one layout row, so whatever changes the row moves the last two
 * back to its end. Progress and animations are handed on to the motion component that
 * BuildHierarchy attaches and binds.
 */
#include "ui/screens/hud/OrderViewWidget.h"

#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Gameplay::HUD::OrderTicketMotion;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;

namespace {

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

Canvas::Image* AddFrame(const std::string& name, Canvas::RectTransform& parent, OrderViewWidget::Color tint) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, &parent);
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*image, HNUIAssets::LoadSprite(OrderViewWidget::FrameSprite));
    // Slicing keeps the sprite's corners at their size while the middle stretches, so one frame
    // sprite serves both the narrow tile and the wide panel.
    image->type = Canvas::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = OrderViewWidget::FramePpuMultiplier;
    image->color = tint;
    image->raycastTarget = false;
    return image;
}

Canvas::Image* AddPlainImage(const std::string& name, Canvas::RectTransform& parent, Vector2 size,
                             Vector2 position) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, &parent);
    // Both anchors sit on the parent's centre, so the size delta is the image's real size and the
    // position is an offset from that centre.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    image->raycastTarget = false;
    return image;
}

// With the anchors on the parent's corners the offsets act as insets from its edges, and the zero
// defaults fill the parent exactly.
void Stretch(Canvas::RectTransform& rect, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

}  // namespace

OrderViewWidget* OrderViewWidget::Create(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("OrderViewWidget", &parent);
    root->SetSizeDelta({TicketWidth, TicketHeight});
    // The layout element tells a layout group above the ticket which size to reserve for it.
    auto* element = root->GetGameObject().AddComponent<Canvas::LayoutElement>();
    element->preferredWidth = TicketWidth;
    element->minHeight = TicketHeight;
    element->preferredHeight = TicketHeight;
    auto* widget = root->GetGameObject().AddComponent<OrderViewWidget>();
    widget->BuildHierarchy();
    return widget;
}

void OrderViewWidget::BuildHierarchy() {
    Canvas::RectTransform& root = RectOf(*this);
    // Everything visible hangs below this inner rect, and the motion is bound to it, not to the
    // root. The contents can then move without disturbing the root, whose place may be set by a
    // layout.
    Canvas::RectTransform* shake = HNUIFactory::CreateRect("ShakeRoot", &root);
    Stretch(*shake);
    ShakeRoot = shake;

    Canvas::Image* tile = AddFrame("dish-tile", *shake, TileGray);
    Canvas::RectTransform& tileRect = RectOf(*tile);
    tileRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    tileRect.SetPivot({0.0f, 0.5f});
    tileRect.SetOffsetMin({0.0f, 0.0f});
    tileRect.SetOffsetMax({TileWidth, 0.0f});

    // Created before the dish so that it is drawn behind it, 2 units to the right and down. At 84
    // units both images reach 7 past each side of the 70 wide tile. They stay disabled until
    // SetDishIcon brings a sprite.
    Canvas::Image* shadow = AddPlainImage("DishIconShadow", tileRect, {84.0f, 84.0f}, {2.0f, -2.0f});
    shadow->color = Color{0.0f, 0.0f, 0.0f, 0.5f};
    shadow->SetEnabled(false);
    _dishIconShadow = shadow;
    Canvas::Image* dish = AddPlainImage("DishIcon", tileRect, {84.0f, 84.0f}, {0.0f, 0.0f});
    dish->SetEnabled(false);
    DishIcon = dish;

    Canvas::Image* panel = AddFrame("panel", *shake, PanelPale);
    Canvas::RectTransform& panelRect = RectOf(*panel);
    // The left inset of 74 leaves a gap of 4 after the tile and a panel 386 - 74 = 312 wide. The
    // equal vertical offsets of -2 lower the panel by 2 without changing its height.
    Stretch(panelRect, {PanelLeft, -2.0f}, {0.0f, -2.0f});

    Canvas::RectTransform* bar = HNUIFactory::CreateRect("bar", &panelRect);
    // Both anchors lie on the panel's bottom edge, so the vertical offsets are heights above it:
    // the bar runs from 12 to 18, 6 units thick, and is 312 - 16 = 296 wide.
    bar->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar->SetOffsetMin({BarSideInset, BarBottom});
    bar->SetOffsetMax({-BarSideInset, BarTop});
    ProgressBarRoot = bar;
    auto* fill = bar->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*fill, HNUIAssets::LoadSprite(BarSprite));
    fill->type = Canvas::ImageType::Filled;
    fill->fillMethod = Canvas::FillMethod::Horizontal;
    // The fill is anchored on the left, so a falling amount empties the bar from the right. It
    // starts full.
    fill->fillOrigin = Canvas::FillOrigin::Left;
    fill->SetFillAmount(1.0f);
    fill->color = BarTeal;
    fill->raycastTarget = false;
    ProgressFill = fill;
    OrderTicketMotion::AddPatienceTrack(*fill);

    Canvas::RectTransform* row = HNUIFactory::CreateRect("IngredientRow", &panelRect);
    row->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    row->SetPivot({0.0f, 0.5f});
    row->SetSizeDelta({292.0f, 80.0f});
    row->SetAnchoredPosition({1.0f, 5.0f});
    // The negative spacing makes neighbouring badges overlap: each 80 wide badge starts 50 after
    // the one before. Five badges take 80 + 4 * 50 = 280 of the row's 292 units, and a sixth would
    // run past its end.
    HNUIFactory::AddHLayout(&row->GetGameObject(), IngredientSpacing, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleLeft, false);
    IngredientRow = row;

    // Makes up for the negative spacing in front of the final action. Without it the icon would
    // start 30 units inside the last badge; with it the offset is -30 + 70 - 30 = 10, so the icon
    // starts 10 units clear. FinalActionSpacer finds this object by its name, so the two strings
    // must stay equal.
    Canvas::RectTransform* spacer = HNUIFactory::CreateRect("FinalActionSpacer", row);
    spacer->SetSizeDelta({70.0f, 1.0f});
    spacer->GetGameObject().SetActive(false);

    Canvas::RectTransform* finalAction = HNUIFactory::CreateRect("FinalAction", row);
    finalAction->SetSizeDelta({35.0f, 35.0f});
    Canvas::RectTransform* iconRect = HNUIFactory::CreateRect("Icon", finalAction);
    Stretch(*iconRect);
    auto* icon = iconRect->GetGameObject().AddComponent<Canvas::Image>();
    icon->raycastTarget = false;
    FinalActionContainer = finalAction;
    FinalActionIcon = icon;
    finalAction->GetGameObject().SetActive(false);

    // Attached last because Bind takes the shake root, the fill and the tile, which have to exist
    // by then.
    auto* motion = GetGameObject().AddComponent<OrderTicketMotion>();
    _motion = motion;
    motion->Bind(*shake, fill, *tile);
}

GameObject* OrderViewWidget::Build(Canvas::RectTransform& parent) {
    OrderViewWidget* ticket = Create(parent);
    Canvas::RectTransform& rect = RectOf(*ticket);
    // The sample hangs from the parent's top left corner, 24 units to the right and 26 down.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({24.0f, -26.0f});
    ticket->SetDishIcon(HNUIAssets::LoadSprite("Textures/BakedIcons/cheese_burger"));
    ticket->AddIngredient(HNUIAssets::LoadSprite("Textures/BakedIcons/bread"), 1);
    ticket->AddIngredient(HNUIAssets::LoadSprite("Textures/BakedIcons/cheese_slide"), 2);
    ticket->AddIngredient(HNUIAssets::LoadSprite("Textures/BakedIcons/meat_cooked"), 1, ActionType::Pan);
    ticket->SetFinalAction(ActionType::None);
    ticket->SetProgress(0.65f);
    return &ticket->GetGameObject();
}

// A null sprite switches off both the dish and its shadow but leaves the fallback label as it was.
// Only a real sprite hides the label, so art that arrives late replaces the title.
void OrderViewWidget::SetDishIcon(const SpritePtr& sprite) {
    Canvas::Image* dish = DishIcon.Get();
    if (dish == nullptr) {
        return;
    }
    const bool shown = sprite != nullptr;
    HNUIAssets::SetSprite(*dish, sprite);
    dish->preserveAspect = true;
    dish->SetEnabled(shown);
    if (Canvas::Image* shadow = _dishIconShadow.Get()) {
        HNUIAssets::SetSprite(*shadow, sprite);
        shadow->preserveAspect = true;
        shadow->SetEnabled(shown);
    }
    if (Canvas::Text* fallback = _dishFallbackLabel.Get(); fallback != nullptr && shown) {
        fallback->GetGameObject().SetActive(false);
    }
}

// The label is made on the first call and reused afterwards, and an empty title hides it. Whether
// an icon is showing is not checked, so for a dish without art this belongs after SetDishIcon, and
// calling it with a title while the icon is shown displays both.
void OrderViewWidget::SetDishFallback(const std::string& title) {
    Canvas::Image* dish = DishIcon.Get();
    if (dish == nullptr) {
        return;
    }
    Canvas::Text* label = _dishFallbackLabel.Get();
    if (label == nullptr) {
        Canvas::RectTransform* tile = RectOf(*dish).ParentRect();
        // An item id is not a text of the game: shown as it is, never looked up.
        label = HNUIFactory::CreateLiteralText("DishFallback", tile, title, 20.0f, HNTheme::TextDark,
                                               HNTheme::FontBold(), Canvas::TextAlignment::Center);
        label->raycastTarget = false;
        Stretch(RectOf(*label));
        _dishFallbackLabel = label;
    }
    label->text = title;
    label->GetGameObject().SetActive(!title.empty());
}

void OrderViewWidget::ClearIngredients() {
    for (const auto& item : _ingredientItems) {
        if (GameObject* badge = item.Get()) {
            // Destroyed at once and not at the end of the frame, so badges added right after this
            // call do not share the row with the old ones. Badges that are already gone are
            // skipped.
            Platform::Engine::Object::DestroyImmediate(badge);
        }
    }
    _ingredientItems.clear();
}

std::vector<GameObject*> OrderViewWidget::IngredientBadges() const {
    std::vector<GameObject*> badges;
    for (const auto& item : _ingredientItems) {
        if (GameObject* badge = item.Get()) {
            badges.push_back(badge);
        }
    }
    return badges;
}

void OrderViewWidget::AddIngredient(const SpritePtr& sprite, int count, ActionType action) {
    Canvas::RectTransform* row = IngredientRow.Get();
    // Without a sprite the whole badge is dropped, its count and action included, and nothing is
    // recorded in the item list.
    if (sprite == nullptr || row == nullptr) {
        return;
    }
    Canvas::RectTransform* badge = HNUIFactory::CreateRect("Ingredient", row);
    badge->SetSizeDelta({IngredientIconSize, IngredientIconSize});
    Canvas::RectTransform* iconRect = HNUIFactory::CreateRect("Icon", badge);
    Stretch(*iconRect);
    auto* icon = iconRect->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*icon, sprite);
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    // A count of 1 or less gets no label, and 2 reads "x2".
    if (count > 1) {
        Canvas::Text* countLabel = HNUIFactory::CreateLiteralText(
            "Count", badge, "x" + std::to_string(count), 20.0f, HNTheme::TextDark, HNTheme::FontBold(),
            Canvas::TextAlignment::Center);
        countLabel->raycastTarget = false;
        Canvas::RectTransform& countRect = RectOf(*countLabel);
        countRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        countRect.SetPivot({0.0f, 1.0f});
        countRect.SetSizeDelta({30.0f, 25.0f});
        // Measured from the badge's top left corner, the label covers 32 to 62 across and 9 to 34
        // down.
        countRect.SetAnchoredPosition({32.0f, -9.0f});
    }
    if (action != ActionType::None) {
        Canvas::RectTransform* actionBadge = HNUIFactory::CreateRect("ActionBadge", badge);
        actionBadge->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        actionBadge->SetPivot({0.5f, 0.5f});
        actionBadge->SetSizeDelta({31.0f, 31.0f});
        // The pivot is the centre, placed 4 below the badge's bottom edge, so the 31 unit circle
        // reaches 19.5 below that edge and 11.5 above it.
        actionBadge->SetAnchoredPosition({-3.0f, -4.0f});
        Canvas::RectTransform* bgRect = HNUIFactory::CreateRect("Bg", actionBadge);
        Stretch(*bgRect);
        auto* bg = bgRect->GetGameObject().AddComponent<Canvas::Image>();
        HNUIAssets::SetSprite(*bg, HNUIAssets::LoadSprite(BadgeSprite));
        bg->raycastTarget = false;
        Canvas::Image* actionIcon = AddPlainImage("Icon", *actionBadge, {24.0f, 24.0f}, {0.0f, 0.0f});
        HNUIAssets::SetSprite(*actionIcon, OrderActionIcons::Get(action));
        actionIcon->color = Color{1.0f, 1.0f, 1.0f, 214.0f / 255.0f};
    }
    _ingredientItems.emplace_back(&badge->GetGameObject());
    // The new badge was appended after the spacer and the final action. Moving those two turns
    // "spacer, final, bread" back into "bread, spacer, final", and badges keep the order in which
    // they were added.
    if (FinalActionContainer.Get() != nullptr) {
        MoveFinalActionToEnd();
    }
}

GameObject* OrderViewWidget::FinalActionSpacer() const {
    Canvas::RectTransform* row = IngredientRow.Get();
    if (row == nullptr) {
        return nullptr;
    }
    for (Canvas::RectTransform* child : row->ChildRects()) {
        if (child->GetGameObject().Name() == "FinalActionSpacer") {
            return &child->GetGameObject();
        }
    }
    return nullptr;
}

// The spacer goes first and the container second, because each call takes the last place. The
// other way round the gap would end up behind the icon.
void OrderViewWidget::MoveFinalActionToEnd() {
    if (GameObject* spacer = FinalActionSpacer()) {
        spacer->GetTransform().SetAsLastSibling();
    }
    if (Canvas::RectTransform* container = FinalActionContainer.Get()) {
        container->GetTransform().SetAsLastSibling();
    }
}

// Spacer and container are switched together, so a ticket without a final action keeps no gap at
// the end of its row. Hiding leaves the old sprite on the icon, which is replaced the next time an
// action is shown.
void OrderViewWidget::SetFinalAction(ActionType action) {
    Canvas::RectTransform* container = FinalActionContainer.Get();
    if (container == nullptr) {
        return;
    }
    const bool shown = action != ActionType::None;
    if (GameObject* spacer = FinalActionSpacer()) {
        spacer->SetActive(shown);
    }
    container->GetGameObject().SetActive(shown);
    if (shown) {
        if (Canvas::Image* icon = FinalActionIcon.Get()) {
            HNUIAssets::SetSprite(*icon, OrderActionIcons::Get(action));
        }
    }
    MoveFinalActionToEnd();
}

// The bar is not written here: the motion was bound to the fill and receives the value instead.
void OrderViewWidget::SetProgress(float progress) {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->SetProgress(progress);
    }
}

void OrderViewWidget::AnimateEnter() {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->PlayEnter();
    }
}

void OrderViewWidget::SnapPresentation() {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->Snap();
    }
}

void OrderViewWidget::AnimateRemove(bool wasCompleted) {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->Remove(wasCompleted);
    }
}

// A ticket whose motion is gone counts as not being removed.
bool OrderViewWidget::IsRemoving() const {
    const OrderTicketMotion* motion = _motion.Get();
    return motion != nullptr && motion->IsRemoving();
}

}  // namespace HN::UI::Screens
